// The clients whose requests travel on to the modem and are answered later.
#include "sim/clients/AgentClient.h"
#include "system/storm/Visitors.h"

namespace storm {
namespace {

using Token = sim::ClientProcess::Token;

// EMPTY for about one client in eight, GIVEN for the rest.
Token anyToken(Dice& dice) {
    return dice.oneIn(8) ? Token::EMPTY : Token::GIVEN;
}

// Sends requests that are mostly sound. The response inbox is tied to COMMAND, the kind under
// which act makes its requests, while service news is heard without a kind because nobody asked
// for it.
class AgentVisitor : public Visitor {
public:
    using Visitor::Visitor;

    sim::ClientProcess& process() override { return mClient; }

private:
    const char* name() const override { return "an agent client"; }

    void listen() override {
        hearAnswers(mClient.responses(), COMMAND);
        hearNews(mClient.serviceNews());
    }

    void act() override {
        using namespace hal::agent;
        mStorm.count(AGENT_CALL);
        SendRequestParams params = sim::AgentClient::foregroundApps("maps;mail");
        // The weights add up to 11, so about six requests in eleven go out unchanged. The others
        // have a single thing altered, which keeps the rest of the request valid.
        mDice.play({
            {6, [] {}},
            {1, [&] { params.serviceType = mDice.between(ServiceType::DPM, ServiceType::AUTH); }},
            {1, [&] { params.subscription = static_cast<SubscriptionId>(mDice.below(6)); }},
            {1, [&] { params.messageId = mDice.between<uint8_t>(0, 0xFF); }},
            {1, [&] { params.payload = mDice.garbage(mDice.below(600)); }},
            {1, [&] { params = sim::AgentClient::foregroundApps("a;b;c;d;e;f;g;h;i;j;k"); }},
        });
        // The lambda returns whether the service took the request, so a refusal can be told from a
        // request that is owed a response.
        request(COMMAND, [&] { return mClient.sendRequest(params) == StatusCode::OK; });
    }

    // The dice belong to the base class, which is constructed first, so they can be rolled in this
    // initializer.
    sim::AgentClient mClient{anyToken(mDice)};
};

// Keeps two kinds of answer apart: results of setting count as COMMAND and results of getting as
// QUERY.
class DdsVisitor : public Visitor {
public:
    using Visitor::Visitor;

    sim::ClientProcess& process() override { return mClient; }

private:
    const char* name() const override { return "a data-subscription client"; }

    void listen() override {
        hearAnswers(mClient.setResults(), COMMAND);
        hearAnswers(mClient.getResults(), QUERY);
        hearNews(mClient.featureChanges());
        hearNews(mClient.slotChanges());
    }

    void act() override {
        constexpr auto kAccepted = hal::dds::StatusCode::OK;
        mStorm.count(DDS_CALL);
        // Draws fresh preferences when it is run, and reports whether they were accepted.
        const auto set = [&] { return mClient.setPreferences(anyPreferences()) == kAccepted; };
        const auto get = [&] { return mClient.getPreferences() == kAccepted; };
        // Only setting and getting go through request. Switching, clearing and subscribing are
        // plain calls, for which no answer is booked.
        mDice.play({
            {4, [&] { request(COMMAND, set); }},
            {4, [&] { request(QUERY, get); }},
            {2, [&] { mClient.switchFeature(!mDice.oneIn(4)); }},
            {1, [&] { mClient.clearPreferences(); }},
            {2, [&] { mClient.subscribe(); }},
        });
    }

    /// None at all, or a priority of 0, is refused. The longest lists take two fragments.
    sim::DdsClient::Preferences anyPreferences() {
        // One list in sixteen is one app too long for a single fragment. The others hold 0 to 3
        // apps, and with 0 the loop below does nothing.
        sim::DdsClient::Preferences preferences(mDice.oneIn(16) ? kDsdMaxAppsPerFragment + 1
                                                                : mDice.below(4));
        // Only the first app can draw a priority of 0, with a chance of one in eleven. If every
        // app could, the chance of a refusal would grow with the length of the list, and the
        // longest would hardly ever get through.
        for (size_t app = 0; app < preferences.size(); ++app) {
            preferences[app] = {"app" + std::to_string(app),
                                {{"8900101", mDice.between<uint8_t>(1, 10)}},
                                mDice.between<uint8_t>(app == 0 ? 0 : 1, 10)};
        }
        return preferences;
    }

    sim::DdsClient mClient{anyToken(mDice)};
};

// Uploads, sets and gets go through send, which books an answer for each. Watching and unwatching
// bypass it, since they bring news at most.
class RcsVisitor : public Visitor {
public:
    using Visitor::Visitor;

    sim::ClientProcess& process() override { return mClient; }

private:
    using SettingsId = sim::RcsClient::SettingsId;

    const char* name() const override { return "an RCS client"; }

    void listen() override {
        // Uploads and sets share this inbox and therefore one kind. Gets are answered in an inbox
        // of their own.
        hearAnswers(mClient.results(), COMMAND);
        hearAnswers(mClient.readings(), QUERY);
        hearNews(mClient.changes());
        hearNews(mClient.reconfigRequests());
    }

    void act() override {
        mStorm.count(RCS_CALL);
        // Drawn on every move, whether or not an upload is chosen, with 0 to 4999 bytes.
        const sim::RcsClient::Container document = {mDice.flip(), sim::Bytes(mDice.below(5000))};
        mDice.play({
            {3, [&] { send(COMMAND, &sim::RcsClient::upload, document); }},
            {3, [&] { send(COMMAND, &sim::RcsClient::set, anySettings()); }},
            {3, [&] { send(QUERY, &sim::RcsClient::get, anyGroup()); }},
            {2, [&] { mClient.watch(anyGroup()); }},
            {1, [&] { mClient.unwatch(anyGroup()); }},
        });
    }

    /// This service accepts every request.
    template <typename Method, typename Argument>
    void send(Kind kind, Method method, const Argument& argument) {
        // The argument is captured by reference and may be a temporary of the caller, so the
        // lambda must not be kept after send returns.
        request(kind, [&] {
            (mClient.*method)(argument);
            return true;
        });
    }

    /// One of the four, or the number after them.
    SettingsId anyGroup() { return static_cast<SettingsId>(mDice.below(5)); }

    sim::RcsClient::SettingsData anySettings() {
        using namespace hal::rcs1_1;
        // Usually 0 to 19 characters, but up to 1999 in one case out of eight.
        const std::string text(mDice.below(mDice.oneIn(8) ? 2000 : 20), 'x');
        // All four candidates are built before one is picked. The last pairs a random group,
        // possibly one that does not exist, with a flag.
        return mDice.oneOf<SettingsData>({
            {.settingsId = SettingsId::PRESENCE_CONFIG, .intData = {{PUBLISH_TIMER, 60}}},
            {.settingsId = SettingsId::STANDALONE_MESSAGING_CONFIG,
             .stringData = {{CLIENT_VENDOR, text}}},
            {.settingsId = SettingsId::USER_AGENT_STRING, .stringData = {{IMS_USER_AGENT, text}}},
            {.settingsId = anyGroup(), .boolData = {{VOLTE_ENABLED, true}}},
        });
    }

    // Slot 1 or 2 in seven cases out of eight, otherwise a number outside that pair.
    uint32_t anySlot() {
        return mDice.oneIn(8) ? mDice.oneOf({0U, 3U, 4U}) : mDice.between(1U, 2U);
    }

    // Braces evaluate their arguments from left to right, so the slot is always rolled before the
    // token and a seed gives the same client again.
    sim::RcsClient mClient{anySlot(), anyToken(mDice)};
};

}  // namespace

// The visitor classes are local to this file, so callers get them only through these three
// functions, as pointers to the base class.
std::shared_ptr<Visitor> makeAgentClient(Storm& storm, uint64_t seed) {
    return std::make_shared<AgentVisitor>(storm, seed);
}

std::shared_ptr<Visitor> makeDdsClient(Storm& storm, uint64_t seed) {
    return std::make_shared<DdsVisitor>(storm, seed);
}

std::shared_ptr<Visitor> makeRcsClient(Storm& storm, uint64_t seed) {
    return std::make_shared<RcsVisitor>(storm, seed);
}

}  // namespace storm
