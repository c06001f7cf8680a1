/*
 * Sends documents from simulated clients through the daemon to a simulated modem service and
 * checks both ends. A document travels as segment requests that share a one-byte token, and the
 * modem's later verdict on that token becomes the client's result. Tests that time the verdict
 * themselves first switch off the modem's own with setVerdict(std::nullopt).
 */
#include "services/RcsFixture.h"

namespace {

using sim::Bytes;
using sim::message;

constexpr uint32_t kSegment = 156;

/// No two of its segments are alike.
Bytes documentOf(size_t size) {
    Bytes document(size);
    for (size_t i = 0; i < size; ++i) {
        // Values run from 1 to 251 and start over. As 2000 is 7 * 251 + 243, the second segment
        // begins with 244 where the first begins with 1.
        document[i] = static_cast<uint8_t>(1 + i % 251);
    }
    return document;
}

class RcsUploadTest : public RcsFixture {
protected:
    void SetUp() override { startModem(); }

    /// Starts an upload of one segment and answers its token.
    uint8_t startUpload(sim::RcsClient& from) {
        from.upload({false, {1}});
        return imss.nextRequest(kSegment).value().bytes.at(1);
    }
};

TEST_F(RcsUploadTest, ADocumentIsCutAtEveryTwoThousandBytes) {
    const std::pair<size_t, size_t> sizesAndSegments[] = {
        {1, 1}, {1999, 1}, {2000, 1}, {2001, 2}, {4000, 2}, {4001, 3}, {510000, 255}};
    for (const auto& [size, segments] : sizesAndSegments) {
        SCOPED_TRACE(size);
        EXPECT_EQ(upload(client, documentOf(size)), Status::OK);
        EXPECT_EQ(imss.document(0), (sim::ImssService::Document{false, documentOf(size)}));
        // The verdict may overtake the record of the last segment, but a later request cannot.
        get(client, kPresence);
        EXPECT_EQ(imss.requests.takeAll().size(), segments + 1);
    }
}

TEST_F(RcsUploadTest, EachSegmentTellsItsUploadItsPlaceAndItsLength) {
    const Bytes document = documentOf(2001);
    client.upload({true, document});

    const Bytes first = imss.nextRequest(kSegment).value().bytes;
    const uint8_t token = first.at(1);
    // 8 bytes of header and 2000 of payload. Places count from 1, and the length has its low byte
    // first: 0xD0, 0x07 is 0x07D0, or 2000.
    EXPECT_EQ(first, message(2008, {{0, {1, token, 1, 2, 0xD0, 0x07}},
                                    {8, {document.begin(), document.end() - 1}}}));
    EXPECT_EQ(imss.nextRequest(kSegment).value().bytes,
              message(2008, {{0, {1, token, 2, 2, 1}}, {8, {document.back()}}}));
}

TEST_F(RcsUploadTest, AnEmptyOrOversizedDocumentFailsBeforeAnythingIsSent) {
    EXPECT_EQ(upload(client, {}), Status::FAIL);
    // One byte more than 255 segments hold; place and count have one byte each and cannot express
    // 256.
    EXPECT_EQ(upload(client, documentOf(510001)), Status::FAIL);
    EXPECT_TRUE(imss.requests.empty());
}

TEST_F(RcsUploadTest, TheFirstRefusedSegmentEndsTheUpload) {
    const std::function<void()> refusals[] = {
        [&] {
            imss.answerWith(kSegment, message(16, {{8, {1}}, {12, {2}}}));
        },
        [&] { imss.fail(kSegment, sim::ModemFault::FAILING_RESULT); },
        [&] { imss.fail(kSegment, sim::ModemFault::TIME_OUT); },
    };
    for (const std::function<void()>& refuse : refusals) {
        imss.heal();
        // A refusal set up on one request meets the next: of the three segments in 4001 bytes, the
        // first passes, the second is refused and the third is not sent.
        imss.requests.react([&](const sim::ModemRequest&) { refuse(); });
        EXPECT_EQ(upload(client, documentOf(4001)), Status::FAIL);
        EXPECT_EQ(imss.requests.takeAll().size(), 2);
    }
}

TEST_F(RcsUploadTest, AnAcceptedUploadIsAnsweredOnceByTheVerdictOnItsToken) {
    imss.setVerdict(std::nullopt);
    sim::RcsClient other(2);
    const uint8_t first = startUpload(client);
    const uint8_t second = startUpload(other);

    imss.indicate(157, message(8, {{0, {static_cast<uint8_t>(second + 1)}}}), 0);
    // The nonzero byte at offset 4 makes this verdict a failure; without it, as below, a verdict
    // means success.
    imss.indicate(157, message(8, {{0, {second}}, {4, {1}}}), 1);
    EXPECT_EQ(other.results().next(), Status::FAIL);
    EXPECT_TRUE(client.results().empty());

    imss.indicate(157, message(8, {{0, {first}}}), 0);
    imss.indicate(157, message(8, {{0, {first}}}), 0);
    settle();
    EXPECT_THAT(client.results().takeAll(), testing::ElementsAre(Status::OK));
}

TEST_F(RcsUploadTest, ALateVerdictFromBeforeARestartAnswersNoNewUpload) {
    imss.setVerdict(std::nullopt);
    const uint8_t before = startUpload(client);
    restartModem();
    EXPECT_EQ(client.results().next(), Status::FAIL);
    const uint8_t after = startUpload(client);

    // This verdict is a failure, so the OK below shows that it was not matched to the new upload.
    imss.sendVerdict(0, before, 1);
    imss.sendVerdict(0, after, 0);
    EXPECT_EQ(client.results().next(), Status::OK);
}

TEST_F(RcsUploadTest, TokensAreReusedOnceAnsweredAndOneThatIsStillTakenFailsTheNewUpload) {
    imss.setVerdict(std::nullopt);
    sim::RcsClient waiting(1);
    const uint8_t token = startUpload(waiting);
    imss.setVerdict(0);
    for (int i = 0; i < 255; ++i) {
        ASSERT_EQ(upload(client, {1}), Status::OK);
    }

    // If the waiting upload has token t, the 255 others used t + 1 to t + 255, and in one byte t +
    // 256 is t again.
    EXPECT_EQ(upload(client, {2}), Status::FAIL);
    get(client, kPresence);
    EXPECT_EQ(imss.document(0).value().bytes, Bytes{1});
    EXPECT_EQ(upload(client, {3}), Status::OK);

    imss.sendVerdict(0, token, 0);
    EXPECT_EQ(waiting.results().next(), Status::OK);
}

TEST_F(RcsUploadTest, OnlyUploadsNeedTheModemToReportCarrierConfigurationEnabled) {
    const auto report = [](uint8_t result, uint8_t valid, uint8_t length, uint8_t flags) {
        return message(8208, {{0, {result}}, {8, {valid}}, {12, {length}}, {35, {flags}}});
    };
    // The flag is 0x10 at offset 35, and 0xEF is each bit but that one. With length 19 the
    // reported bytes end before it; with 20 they include it.
    const std::pair<Bytes, Status> cases[] = {
        {report(0, 1, 20, 0xEF), Status::FAIL}, {report(0, 1, 19, 0x10), Status::FAIL},
        {report(0, 0, 20, 0x10), Status::FAIL}, {report(1, 1, 20, 0x10), Status::FAIL},
        {report(0, 1, 20, 0x10), Status::OK},
    };
    for (const auto& [response, outcome] : cases) {
        imss.answerWith(30, response);
        restartModem();
        EXPECT_EQ(upload(client, {1}), outcome);
        EXPECT_EQ(set(client, publishTimer(1)), Status::OK);
    }
}

}  // namespace
