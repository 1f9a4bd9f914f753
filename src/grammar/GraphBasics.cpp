#include "GraphBasics.h"
#include "FatalError.h"
Node::~Node() {}
void Node::RemoveNodeLinksWithDirectedEdges() { fatalError("not built yet"); }
void Node::RemoveNodeLinksWithUndirectedEdges() { fatalError("not built yet"); }
bool Node::LessLabel(const Node*, const Node*) { fatalError("not built yet"); }
Edge::~Edge() {}
void Edge::RemoveEdgeLinksWithNodes() { fatalError("not built yet"); }
EdgeMap::iterator Edge::findEdge(EdgeMap&, int) { fatalError("not built yet"); }
void Edge::FailToFindEdgeOnNode(int, int) { fatalError("not built yet"); }
int Edge::getSourceNodeId() const { fatalError("not built yet"); }
int Edge::getTargetNodeId() const { fatalError("not built yet"); }
