#pragma once

#include "modem/UmoIndInfo.h"
#include "modem/VekUmoSvc.h"
#include "umo/ImsaRecords.h"

class VekUmoImsa;

using VekUmoImsaIndInfo_s = UmoIndInfo<VekUmoImsa>;

/// The client of the modem's IMS application service, for one subscription. It tells the framework
/// the IMS registration status when that changes and when asked. Main thread only, unless noted.
class VekUmoImsa : public VekUmoSvc {
public:
    VekUmoImsa(VekCom& com, VekTimer& timer, imsa_bind_subscription_type_enum_v01 subscription);
    ~VekUmoImsa() override;

    void svcUp() override;
    void modemDown() override;

    /// Asks the modem and tells the framework. False when the modem gave no answer.
    bool reportImsRegistrationState();

    /// Both clients use one name, so a release by either lets the device sleep. Any thread.
    bool acquireWakelock() { return mWakeLock.acquire(); }
    bool releaseWakelock() { return mWakeLock.release(); }

    // Callbacks; `cookie` and `data` are the VekUmoImsa.

    /// On the library's thread.
    static void umoImsaIndCb(umo_client_type client, uint32_t messageId, const void* buffer,
                             uint32_t length, void* cookie);
    static void handleAllImsaInds(int fd, void* data);

private:
    bool bindSubscription();
    bool registerForImsRegStatusInd();

    void handleImsRegStatusInd(const VekUmoImsaIndInfo_s& info) const;
    /// From the indication or from the answer, which name their fields alike.
    template <typename Record>
    void sendImsRegistrationStatus(const Record& record) const;

    const imsa_bind_subscription_type_enum_v01 mSubscription;
    QuietWakeLock mWakeLock;
    Mailbox<VekUmoImsaIndInfo_s> mIndications;
};
