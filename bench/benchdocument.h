#pragma once
#include <QString>

namespace qv {
class frmDocument;
}

namespace qvbench {

// A page of ordinary markup with tabs, entities and accented letters, repeated to |mb| MB.
QString BenchPage(int mb);

// One HTML document window for every benchmark of the program, with the program folder of
// the build (its entity table and tags file) and a profile of its own.
qv::frmDocument &BenchDocument();

}  // namespace qvbench
