/*
 * Orders and compares client handles. The type decides first, and compareIdentity settles a tie
 * between handles of one type, so it may rely on both sides using the same member.
 */
#include "clients/CasClientCb.h"

#include <cstring>

#include "runtime/VekMsg.h"
#include "runtime/VekTypes.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

/// Compares two clients of one type by the bytes that identify them, as memcmp does.
int compareIdentity(const CasClientCb& left, const CasClientCb& right) {
    switch (left.type) {
        case CAS_CLIENT_HIDL: {
            // memcmp needs addresses, hence the locals. The order is that of the bytes in memory:
            // on a little-endian machine 256 sorts before 1.
            const uint64_t leftObject = hal::identityOf(left.hidl.object());
            const uint64_t rightObject = hal::identityOf(right.hidl.object());
            return memcmp(&leftObject, &rightObject, sizeof leftObject);
        }
        case CAS_CLIENT_IN_PROCESS:
            return memcmp(&left.local, &right.local, sizeof left.local);
        default:
            VEK_LOGE("Invalid cas_client_enum_type = %d", toInt(left.type));
            return 0;
    }
}

}  // namespace

bool CasClientCb::operator==(const CasClientCb& other) const {
    return type == other.type && compareIdentity(*this, other) == 0;
}

bool CasClientCb::operator<(const CasClientCb& other) const {
    return type != other.type ? type < other.type : compareIdentity(*this, other) < 0;
}
