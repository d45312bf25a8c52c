// Journeys through the real program: keys and clicks from outside, results read from disk.
#include "journeys.h"

namespace {

using qve2e::Journeys;
using qve2e::kQuestion;

}  // namespace
