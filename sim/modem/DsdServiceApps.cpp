// What the simulated DSD service keeps about applications.
#include <span>
#include <utility>

#include "modem/UmoBounds.h"
#include "runtime/Text.h"
#include "sim/modem/DsdService.h"

namespace sim {
namespace {

// The counterpart of recordFor(). A preference not marked valid is kept as zero, which also stands
// for none, so an explicit zero comes back as not valid.
DsdService::Preference preferenceIn(const dsd_config_app_preferences_req_msg_v01& req) {
    DsdService::Preference kept;
    if (req.preference_valid != 0) {
        kept.preference = req.preference;
    }
    if (req.carriers_valid != 0) {
        for (const auto& carrier : entriesOf(req.carriers, req.carriers_len)) {
            const std::span<const uint8_t> id = entriesOf(carrier.id, carrier.id_len);
            // When an id occurs twice, the later value wins.
            kept.carriers[{id.begin(), id.end()}] = static_cast<uint8_t>(carrier.value);
        }
    }
    return kept;
}

dsd_app_preferences_type_v01 recordFor(const DsdService::Preference& kept) {
    dsd_app_preferences_type_v01 record{};
    // The flags follow from the content: no preference but one carrier gives preference_valid 0,
    // carriers_valid 1 and carriers_len 1.
    record.preference_valid = kept.preference != 0;
    record.preference = kept.preference;
    record.carriers_valid = !kept.carriers.empty();
    for (const auto& [id, value] : kept.carriers) {
        // The length serves as the next index and counts up with it. The map must hold no more
        // carriers than the record has room for, which matters to callers of setPreferences(),
        // whose maps do not come from a record.
        dsd_carrier_info_type_v01& carrier = record.carriers[record.carriers_len++];
        carrier.id_len = static_cast<uint32_t>(id.size());
        std::ranges::copy(id, carrier.id);
        carrier.value = value;
    }
    return record;
}

}  // namespace

void DsdService::configure(const ModemRequest& request) {
    const auto req = recordOf<dsd_config_app_preferences_req_msg_v01>(request.bytes);
    const std::string name(textOf(req.app_name));
    dsd_config_app_preferences_result_ind_msg_v01 ind{};
    copyText(ind.app_name, name);
    if (const auto error = mConfigureErrors.find(name); error != mConfigureErrors.end()) {
        // An entry of zero, left by failConfiguring(name, 0), counts as no error. With a real
        // error the stored preference stays as it was and the indication carries an empty one.
        ind.result = error->second;
    }
    if (ind.result == UMO_ERR_NONE_V01) {
        // Replaces the whole entry: carriers that the new request leaves out are gone.
        mPreferences[name] = preferenceIn(req);
        // Built from what was stored rather than from the request, so the client sees duplicates
        // merged and carriers in the map's order.
        ind.preferences = recordFor(mPreferences[name]);
    }
    deliver({request.client, DSD_CONFIG_APP_PREFERENCES_RESULT_IND, bytesOf(ind)});
}

void DsdService::clear(const ModemRequest& request) {
    dsd_remove_app_preferences_result_ind_msg_v01 ind{};
    // A failed clearing leaves the preferences alone, but its result is still delivered.
    ind.result = mClearError;
    if (ind.result == UMO_ERR_NONE_V01) {
        mPreferences.clear();
    }
    deliver({request.client, DSD_REMOVE_APP_PREFERENCES_RESULT_IND, bytesOf(ind)});
}

void DsdService::list(const ModemRequest& request) {
    // An empty list is still one fragment.
    std::vector<dsd_app_list_ind_msg_v01> fragments(1);
    for (const auto& [name, preference] : mPreferences) {
        // Checked before a name is added, so a new fragment is begun only when there is a name for
        // it, and a list that fills the last one exactly has no empty fragment after it.
        if (fragments.back().app_names_len == kDsdMaxAppsPerFragment) {
            fragments.emplace_back();
        }
        dsd_app_list_ind_msg_v01& fragment = fragments.back();
        fragment.app_names_valid = kUmoTrue;
        copyText(fragment.app_names[fragment.app_names_len++], name);
    }
    for (dsd_app_list_ind_msg_v01& fragment : fragments) {
        // Each fragment carries the total, so all must be built before the first is sent. With
        // kDsdMaxAppsPerFragment + 1 applications there are two, both saying 2, and the second
        // holds one name.
        fragment.fragments = static_cast<uint8_t>(fragments.size());
        deliver({request.client, DSD_APP_LIST_IND, bytesOf(fragment)});
    }
}

Bytes DsdService::lookUp(const ModemRequest& request) const {
    const auto req = recordOf<dsd_get_app_preferences_req_msg_v01>(request.bytes);
    const auto kept = mPreferences.find(std::string(textOf(req.app_name)));
    // An application configured with neither preference nor carriers is still found, and answered
    // with an empty record; an unknown one is refused. holdResults() does not delay this answer.
    if (kept == mPreferences.end()) {
        return refusal(UMO_ERR_MALFORMED_MSG_V01);
    }
    dsd_get_app_preferences_resp_msg_v01 response{};
    response.preferences = recordFor(kept->second);
    return bytesOf(response);
}

void DsdService::keepForegroundApps(const ModemRequest& request) {
    const auto req = recordOf<dsd_set_foreground_app_list_req_msg_v01>(request.bytes);
    // The request replaces the list, so one without names leaves no foreground application.
    mForegroundApps.clear();
    for (const auto& name : entriesOf(req.app_names, req.app_names_len)) {
        mForegroundApps.emplace_back(textOf(name));
    }
}

// Every result passes through here, which is how holdResults() can delay them all without the
// request handlers knowing.
void DsdService::deliver(Result result) {
    if (mHoldsResults) {
        mHeldResults.push_back(std::move(result));
    } else {
        indicateTo(result.client, result.messageId, std::move(result.bytes));
    }
}

DsdService::Preferences DsdService::preferences() const {
    const auto guard = lock();
    return mPreferences;
}

void DsdService::setPreferences(Preferences preferences) {
    // The whole map is replaced, and no client is told.
    const auto guard = lock();
    mPreferences = std::move(preferences);
}

std::vector<std::string> DsdService::foregroundApps() const {
    const auto guard = lock();
    return mForegroundApps;
}

void DsdService::failConfiguring(const std::string& appName, uint32_t error) {
    const auto guard = lock();
    // Affects requests handled from now on; a result already held keeps its outcome.
    mConfigureErrors[appName] = error;
}

void DsdService::failClearing(uint32_t error) {
    const auto guard = lock();
    mClearError = error;
}

void DsdService::holdResults() {
    const auto guard = lock();
    mHoldsResults = true;
}

void DsdService::releaseResults() {
    const auto guard = lock();
    // Must come before the loop, or deliver() would put each result back among the held ones. They
    // leave in the order in which they were held.
    mHoldsResults = false;
    for (Result& result : std::exchange(mHeldResults, {})) {
        deliver(std::move(result));
    }
}

}  // namespace sim
