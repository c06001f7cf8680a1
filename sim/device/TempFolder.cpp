#include "sim/device/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sim {

TempFolder::TempFolder() {
    // Not under TMPDIR: control sockets go in here, and a socket's path has to stay short.
    std::string pattern = "/tmp/vek-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        perror("cannot create a temporary folder");
        abort();
    }
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

}  // namespace sim
