// The requests: what the second loop hands to the worker, and what the worker does with it.
#include <utility>

#include "runtime/VekMsg.h"
#include "services/rcs/VekUmoSettings.h"
#include "services/rcs/imssClient.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

void logUploadFailure() {
    VEK_LOGE("VekUmoSettings::SendConfigOnThread, failed to send config in imssclient");
}

}  // namespace

bool VekUmoSettings::sendRcsConfig(ResultCallback cb, int subId, std::vector<uint8_t> document,
                                   bool gzipped) {
    VEK_LOGD("VekUmoSettings:sendRcsConfig starting new thread");
    const auto upload = std::make_shared<const configData_s>(
        configData_s{std::move(document), gzipped, mNextToken++, subId});

    std::unique_lock lock(mUploadsMutex);
    if (mUnansweredUploads.contains(upload->token)) {
        lock.unlock();
        // A verdict could not tell the two uploads apart.
        logUploadFailure();
        answerIfAsked(cb, false);
    } else {
        mUnansweredUploads[upload->token] = {std::move(cb), upload};
        lock.unlock();
        mWorker.post(
            [this, client = clientOf(subId), upload] { SendConfigOnThread(client, upload); });
    }
    VEK_LOGD("VekUmoSettings:sendRcsConfig end after thread detach");
    return true;
}

void VekUmoSettings::SendConfigOnThread(const Client& client, const Upload& upload) {
    VEK_LOGD("VekUmoSettings: newthread ");
    VEK_LOGE("VekUmoSettings::SendConfigOnThread subid %d", upload->subId);
    if (client != nullptr && client->sendConfigMsg(*upload)) {
        return;
    }
    logUploadFailure();
    if (const ResultCallback cb = takeUploadCallback(upload->token, upload)) {
        cb(false);
    }
}

VekUmoSettings::ResultCallback VekUmoSettings::takeUploadCallback(uint8_t token,
                                                                  const Upload& only) {
    const std::lock_guard lock(mUploadsMutex);
    const auto entry = mUnansweredUploads.find(token);
    if (entry == mUnansweredUploads.end() || (only && entry->second.upload.lock() != only)) {
        return nullptr;
    }
    return std::move(mUnansweredUploads.extract(entry).mapped().cb);
}

void VekUmoSettings::failUnansweredUploads() {
    std::unique_lock lock(mUploadsMutex);
    auto unanswered = std::exchange(mUnansweredUploads, {});
    lock.unlock();

    if (!unanswered.empty()) {
        // Behind the upload that may be under way, so that nothing of it is sent after its answer.
        mWorker.post([uploads = std::move(unanswered)] {
            for (const auto& [token, upload] : uploads) {
                answerIfAsked(upload.cb, false);
            }
        });
    }
}

bool VekUmoSettings::sendRcsSettings(ResultCallback cb, int subId, int msgId,
                                     RecordBuffer request) {
    VEK_LOGD("VekUmoSettings:sendRcsSettings starting new thread");
    mWorker.post([client = clientOf(subId), subId, cb = std::move(cb),
                  data = rcs_settings_data_s{msgId, std::move(request)}] {
        SendSettingOnThread(client, subId, data, cb);
    });
    VEK_LOGD("VekUmoSettings:sendRcsSettings end after thread detach");
    return true;
}

void VekUmoSettings::SendSettingOnThread(const Client& client, int subId,
                                         const rcs_settings_data_s& request,
                                         const ResultCallback& cb) {
    VEK_LOGD("VekUmoSettings: sendRcsSettingData enter ");
    VEK_LOGE("VekUmoSettings::SendSettingOnThread reqid %d sub_id %d ", request.msgId, subId);
    const bool succeeded = client != nullptr && client->sendSettingMsg(request);
    if (!succeeded) {
        VEK_LOGE("VekUmoSettings::SendSettingOnThread, failed to send settings in imssclient");
    }
    answerIfAsked(cb, succeeded);
}

bool VekUmoSettings::receiveRcsSettings(RecordCallback cb, int subId, int msgId,
                                        RecordBuffer response) {
    VEK_LOGD("VekUmoSettings:receiveRcsSettings starting new thread");
    mWorker.post([client = clientOf(subId), subId, cb = std::move(cb),
                  data = rcs_settings_data_s{msgId, std::move(response)}]() mutable {
        ReceiveSettingOnThread(client, subId, data, cb);
    });
    VEK_LOGD("VekUmoSettings:receiveRcsSettings end after thread detach");
    return true;
}

void VekUmoSettings::ReceiveSettingOnThread(const Client& client, int subId,
                                            rcs_settings_data_s& request,
                                            const RecordCallback& cb) {
    VEK_LOGD("VekUmoSettings: receiveRcsSettingData enter ");
    VEK_LOGE("VekUmoSettings::ReceiveSettingOnThread reqid %d sub_id %d ", request.msgId, subId);
    const bool succeeded = client != nullptr && client->receiveSettingMsg(request);
    if (!succeeded) {
        VEK_LOGE(
            "VekUmoSettings::ReceiveSettingOnThread, failed to receive settings in imssclient");
    }
    answerIfAsked(cb, request.msgId, succeeded ? request.buffer.data() : nullptr);
}

bool VekUmoSettings::registerForRcsSettingsUpdate(RecordCallback cb, int subId, int settingsId,
                                                  ListenerOwner owner) {
    VEK_LOGD("VekUmoSettings:registerForRcsSettingsUpdate starting new thread");
    // One without a callback would keep the group's one place from those who do listen.
    if (cb && owner.keepsListener) {
        mChangeListeners.try_emplace(settingsId, ChangeListener{std::move(cb), owner});
    }
    mWorker.post([client = clientOf(subId), subId, settingsId] {
        UpdateSettingOnThread(client, subId, settingsId);
    });
    VEK_LOGD("VekUmoSettings:registerForRcsSettingsUpdate end after thread detach");
    return true;
}

void VekUmoSettings::UpdateSettingOnThread(const Client& client, int subId, int settingsId) {
    VEK_LOGD("VekUmoSettings: registerForSettingsUpdate enter ");
    // A subscription that has no client, or only one that a restart has discarded, has nothing to
    // register on, and nobody waits for an answer.
    if (client == nullptr || client->isRetired()) {
        return;
    }
    VEK_LOGE("VekUmoSettings::UpdateSettingOnThread reqid %d sub_id %d ", settingsId, subId);
    if (client->updateSettingMsg(settingsId)) {
        VEK_LOGE("VekUmoSettings::UpdateSettingOnThread, success");
    } else {
        VEK_LOGE("VekUmoSettings::UpdateSettingOnThread, failed to receive settings in imssclient");
    }
}

bool VekUmoSettings::deregisterForRcsSettingsUpdate(int settingsId, uint64_t client) {
    VEK_LOGD("VekUmoSettings:deregisterForRcsSettingsUpdate starting new thread");
    // Another client's listener stays: that client would never hear of a change again, nor why.
    const auto entry = mChangeListeners.find(settingsId);
    if (entry == mChangeListeners.end() || entry->second.owner.client != client) {
        VEK_LOGD("VekUmoSettings:deregisterForRcsSettingsUpdate listener not available");
        return false;
    }
    mChangeListeners.erase(entry);
    VEK_LOGD(
        "VekUmoSettings:deregisterForRcsSettingsUpdate end , listener found for settingsId: %d",
        settingsId);
    return true;
}

void VekUmoSettings::dropListenersOf(uint64_t callback) {
    std::erase_if(mChangeListeners, [callback](const auto& entry) {
        return entry.second.owner.callback == callback;
    });
}
