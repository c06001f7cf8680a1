// What the records of all modem services have in common, and the objects that stand for the
// services. A service has its records in <Service>Records.h and its object in <Service>.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// A flag of a record that is set.
inline constexpr uint8_t kUmoTrue = 1;

enum umo_result_type_v01 : uint32_t {
    UMO_RESULT_SUCCESS_V01 = 0,
    UMO_RESULT_FAILURE_V01 = 1,
};

enum umo_error_type_v01 : uint32_t {
    UMO_ERR_NONE_V01 = 0,
    UMO_ERR_MALFORMED_MSG_V01 = 1,
    UMO_ERR_INTERNAL_V01 = 3,
    UMO_ERR_NOT_SUPPORTED_V01 = 57,
};

/// The head of every response: its record's first member, named `resp`.
struct umo_response_type_v01 {
    umo_result_type_v01 result;
    umo_error_type_v01 error;
};
static_assert(sizeof(umo_response_type_v01) == 8);
static_assert(offsetof(umo_response_type_v01, error) == 4);

/// A response that is nothing but its head.
struct umo_plain_resp_msg_v01 {
    umo_response_type_v01 resp;
};
static_assert(sizeof(umo_plain_resp_msg_v01) == 8);

/// A request without content still carries a byte.
struct umo_empty_req_msg_v01 {
    uint8_t placeholder;
};
static_assert(sizeof(umo_empty_req_msg_v01) == 1);

enum umo_idl_message_type : int {
    UMO_IDL_REQUEST = 0,
    UMO_IDL_RESPONSE = 1,
    UMO_IDL_INDICATION = 2,
};

/// The size of the record into which a message is decoded.
struct umo_idl_message_entry {
    uint32_t message_id;
    uint32_t record_size;
};

struct umo_idl_service_object {
    uint32_t service_id;
    /// Any other indication of the service cannot be decoded.
    std::span<const umo_idl_message_entry> indications;
};

/// The version of a service's records that a caller was built against.
struct umo_idl_version {
    int32_t major;
    int32_t minor;
    int32_t library;

    bool operator==(const umo_idl_version&) const = default;
};

extern const umo_idl_service_object dpm_umo_idl_service_object_v01;
extern const umo_idl_service_object dsd_umo_idl_service_object_v01;
extern const umo_idl_service_object imsa_umo_idl_service_object_v01;
extern const umo_idl_service_object imss_umo_idl_service_object_v01;
extern const umo_idl_service_object wds_umo_idl_service_object_v01;

/// Both answer null for a version other than the one that the library has.
const umo_idl_service_object* dms_get_service_object_internal_v01(int32_t major, int32_t minor,
                                                                  int32_t library);
const umo_idl_service_object* voice_get_service_object_internal_v02(int32_t major, int32_t minor,
                                                                    int32_t library);

/// The size of a message's record. Only indications are described. Returns 0 on success.
int umo_idl_get_message_c_struct_len(const umo_idl_service_object* service,
                                     umo_idl_message_type type, uint32_t messageId,
                                     uint32_t* length);
