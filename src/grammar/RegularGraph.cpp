#include "RegularGraph.h"
RegularGraph::~RegularGraph() { clear(); }
void RegularGraph::clear() { for (GML* g : subgraphs) delete g; subgraphs.clear(); attributes.clear(); graphID.clear(); }
