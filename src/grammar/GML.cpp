#include "GML.h"
#include "FatalError.h"
GML::GML(const GML&) { fatalError("not built yet"); }
GML::~GML() { for (Node* n : nodes) delete n; for (Edge* e : edges) delete e; }
void GML::sortNodes() { fatalError("not built yet"); }
void GML::dataOptimization() { fatalError("not built yet"); }
bool GML::IsInitial(bool) const { fatalError("not built yet"); }
void GML::mergeGMLs(const std::vector<GML*>&, BigGML&) { fatalError("not built yet"); }
void GML::copyEdgeMap(const EdgeMap&, EdgeMap&, const std::map<int, Edge*>&) { fatalError("not built yet"); }
void GML::copyEdgeVector(const std::vector<Edge*>&, std::vector<Edge*>&, const std::map<int, Edge*>&) { fatalError("not built yet"); }
bool isInitialLabel(const std::string&) { fatalError("not built yet"); }
