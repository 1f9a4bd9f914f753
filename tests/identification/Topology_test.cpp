/*
 * Tests the conversion of an RDKit molecule into a graph with a node for each atom and an edge for
 * each bond. One helper compares the graph's structure with the molecule it came from, and the
 * tests add the expected labels, neighbour keys and bond type names. An edge label has four fields
 * parted by bars: ring or linear, aromatic, conjugated, and the bond type name.
 */
#include <GraphMol/Bond.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Database.h"
#include "InchiReader.h"

namespace {

// Every structural promise of a topology: node i is atom i, edge k is bond k with both ends
// bound, and each edge stands in both end nodes' undirected maps under the other end's id.
void expectMirrorsMolecule(const GML& graph, const RDKit::ROMol& mol, const std::string& what) {
    EXPECT_EQ(graph.directed, Undirected) << what;
    // The loops below use one index for both graph and molecule, so a size mismatch has to stop
    // here. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(graph.nodes.size(), mol.getNumAtoms()) << what;
    ASSERT_EQ(graph.edges.size(), mol.getNumBonds()) << what;
    for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
        const Node& node = *graph.nodes[i];
        EXPECT_EQ(node.id, static_cast<int>(i)) << what;
        EXPECT_EQ(node.label, mol.getAtomWithIdx(i)->getSymbol()) << what;
        EXPECT_EQ(graph.nodeIndexById.at(node.id), i) << what;
        // The map has one entry per neighbour, so its size is the atom's degree. Hydrogens left
        // implicit in the molecule are not atoms of it and get no node.
        EXPECT_EQ(node.undirectedEdges.size(), mol.getAtomWithIdx(i)->getDegree()) << what;
        EXPECT_TRUE(node.outEdges.empty() && node.inEdges.empty()) << what;
    }
    // Every atom index was looked up above, so equal sizes rule out surplus ids.
    EXPECT_EQ(graph.nodeIndexById.size(), graph.nodes.size()) << what;
    for (std::size_t k = 0; k < graph.edges.size(); ++k) {
        const Edge& edge = *graph.edges[k];
        const RDKit::Bond* bond = mol.getBondWithIdx(k);
        EXPECT_EQ(edge.id, static_cast<int>(k)) << what;
        EXPECT_FALSE(edge.directed) << what;
        EXPECT_EQ(edge.sourceId, static_cast<int>(bond->getBeginAtomIdx())) << what;
        EXPECT_EQ(edge.targetId, static_cast<int>(bond->getEndAtomIdx())) << what;
        // Compares pointers, so an end must be the graph's own node and not a copy. A failure
        // stops here because the lines below follow these pointers.
        ASSERT_EQ(edge.source, graph.nodes[edge.sourceId]) << what;
        ASSERT_EQ(edge.target, graph.nodes[edge.targetId]) << what;
        EXPECT_EQ(edge.source->undirectedEdges.at(edge.targetId), &edge) << what;
        EXPECT_EQ(edge.target->undirectedEdges.at(edge.sourceId), &edge) << what;
    }
    // These lists are for edges that lack an end. A bond has two atoms, so none may be left in
    // them.
    EXPECT_TRUE(graph.danglingDirectedNoSource.empty() && graph.danglingDirectedNoTarget.empty() &&
                graph.danglingUndirectedNoSource.empty() &&
                graph.danglingUndirectedNoTarget.empty())
        << what;
}

std::vector<std::string> edgeLabels(const GML& graph) {
    std::vector<std::string> labels;
    for (const Edge* edge : graph.edges) labels.push_back(edge->label);
    return labels;
}

std::vector<std::string> nodeLabels(const GML& graph) {
    std::vector<std::string> labels;
    for (const Node* node : graph.nodes) labels.push_back(node->label);
    return labels;
}

struct TopologyCase {
    const char* name;
    const char* smiles;
    std::vector<std::string> nodes;
    std::vector<std::string> edges;  // in bond order
};

TEST(Topology, LabelsAtomsAndBonds) {
    const std::string aromatic = "ring|t|t|AROMATIC";
    // In C#CC=C the single bond between the two multiple bonds is conjugated too, so all three
    // edges carry t in the third field, while the lone triple bond of CC#N carries f. In ClC1CC1
    // the bond to chlorine is linear although its carbon is in the ring, because the first field
    // describes the bond and not its atoms.
    const TopologyCase cases[] = {
        {"methane: one node, no edges", "C", {"C"}, {}},
        {"benzene: aromatic ring bonds",
         "c1ccccc1",
         {"C", "C", "C", "C", "C", "C"},
         {aromatic, aromatic, aromatic, aromatic, aromatic, aromatic}},
        {"charged nitrogen keeps its bare symbol",
         "C[N+](C)(C)C",
         {"C", "N", "C", "C", "C"},
         {"linear|f|f|SINGLE", "linear|f|f|SINGLE", "linear|f|f|SINGLE", "linear|f|f|SINGLE"}},
        {"conjugated chain with a triple bond",
         "C#CC=C",
         {"C", "C", "C", "C"},
         {"linear|f|t|TRIPLE", "linear|f|t|SINGLE", "linear|f|t|DOUBLE"}},
        {"isolated triple bond",
         "CC#N",
         {"C", "C", "N"},
         {"linear|f|f|SINGLE", "linear|f|f|TRIPLE"}},
        {"saturated ring, two-letter symbol",
         "ClC1CC1",
         {"Cl", "C", "C", "C"},
         {"linear|f|f|SINGLE", "ring|f|f|SINGLE", "ring|f|f|SINGLE", "ring|f|f|SINGLE"}},
    };
    for (const TopologyCase& c : cases) {
        std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(c.smiles));
        ASSERT_NE(mol, nullptr) << c.name;
        std::unique_ptr<GML> graph(Database::ROMol2GML(*mol));
        expectMirrorsMolecule(*graph, *mol, c.name);
        EXPECT_EQ(nodeLabels(*graph), c.nodes) << c.name;
        EXPECT_EQ(edgeLabels(*graph), c.edges) << c.name;
    }
}

TEST(Topology, BenzeneNodesAreKeyedByTheirNeighbours) {
    std::unique_ptr<RDKit::RWMol> benzene(inchiToMol("InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H"));
    ASSERT_NE(benzene, nullptr);
    std::unique_ptr<GML> graph(Database::ROMol2GML(*benzene));
    expectMirrorsMolecule(*graph, *benzene, "benzene from InChI");
    for (const Node* node : graph->nodes) {
        std::vector<int> keys;
        for (const auto& entry : node->undirectedEdges) keys.push_back(entry.first);
        std::vector<int> neighbours;
        for (const RDKit::Atom* atom : benzene->atomNeighbors(benzene->getAtomWithIdx(node->id))) {
            neighbours.push_back(static_cast<int>(atom->getIdx()));
        }
        // Only the neighbours are sorted. The keys are compared just as the map yields them, so
        // this also requires the map to iterate in ascending order of id.
        std::sort(neighbours.begin(), neighbours.end());
        EXPECT_EQ(keys, neighbours) << "node " << node->id;
    }
}

TEST(Topology, BondTypeOutsideTheTableLeavesTheNameEmpty) {
    RDKit::RWMol mol;
    mol.addAtom(new RDKit::Atom(6), false, true);
    mol.addAtom(new RDKit::Atom(6), false, true);
    mol.addBond(0u, 1u, RDKit::Bond::SINGLE);
    mol.getBondWithIdx(0)->setBondType(static_cast<RDKit::Bond::BondType>(RDKit::Bond::ZERO + 1));
    // This molecule was built by hand and not sanitised, so its ring information has to be
    // computed before the conversion can tell ring bonds from linear ones.
    RDKit::MolOps::findSSSR(mol);
    std::unique_ptr<GML> graph(Database::ROMol2GML(mol));
    ASSERT_EQ(graph->edges.size(), 1u);
    // The last bar stays even when the name is empty, so a label still has four fields.
    EXPECT_EQ(graph->edges[0]->label, "linear|f|f|");
}

TEST(Topology, BondTypeNamesFollowRdkitValues) {
    const std::vector<std::pair<RDKit::Bond::BondType, std::string>> names = {
        {RDKit::Bond::UNSPECIFIED, "UNSPECIFIED"},
        {RDKit::Bond::SINGLE, "SINGLE"},
        {RDKit::Bond::DOUBLE, "DOUBLE"},
        {RDKit::Bond::TRIPLE, "TRIPLE"},
        {RDKit::Bond::QUADRUPLE, "QUADRUPLE"},
        {RDKit::Bond::QUINTUPLE, "QUINTUPLE"},
        {RDKit::Bond::HEXTUPLE, "HEXTUPLE"},
        {RDKit::Bond::ONEANDAHALF, "ONEANDAHALF"},
        {RDKit::Bond::TWOANDAHALF, "TWOANDAHALF"},
        {RDKit::Bond::THREEANDAHALF, "THREEANDAHALF"},
        {RDKit::Bond::FOURANDAHALF, "FOURANDAHALF"},
        {RDKit::Bond::FIVEANDAHALF, "FIVEANDAHALF"},
        {RDKit::Bond::AROMATIC, "AROMATIC"},
        {RDKit::Bond::IONIC, "IONIC"},
        {RDKit::Bond::HYDROGEN, "HYDROGEN"},
        {RDKit::Bond::THREECENTER, "THREECENTER"},
        {RDKit::Bond::DATIVEONE, "DATIVEONE"},
        {RDKit::Bond::DATIVE, "DATIVE"},
        {RDKit::Bond::DATIVEL, "DATIVEL"},
        {RDKit::Bond::DATIVER, "DATIVER"},
        {RDKit::Bond::OTHER, "OTHER"},
        {RDKit::Bond::ZERO, "ZERO"},
    };
    // The values run from 0 to 21 without a gap. The count catches a row lost from the list, which
    // the loop alone would not notice, and -1 and 22 below are the first values outside on either
    // side.
    ASSERT_EQ(names.size(), 22u);
    for (const auto& entry : names) {
        EXPECT_EQ(Database::BondType2Str(entry.first), entry.second) << entry.second;
    }
    EXPECT_EQ(Database::BondType2Str(-1), "");
    EXPECT_EQ(Database::BondType2Str(22), "");
}

}  // namespace
