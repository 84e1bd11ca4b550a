/*
 * Checks how the service turns an HTTP answer into JSON, rows or an exception. One table of
 * answers drives the direct decoder and is run again through the asynchronous one, both as it is
 * and padded until the work moves to a pool thread. A third test adds a row reader and compares
 * the rows or the failure found there with those found on the calling thread. The direct decoder
 * is thus the reference, and a new case in its table is covered in both ways of decoding.
 */
#include "await_task.h"
#include "services/api_service.h"

#include <QTest>

using namespace erp;

namespace {

// Rows of an answer whose "data" must be a list, as some pages read theirs.
JsonList strictRows(const JsonValue& answer) {
    // Indexing an answer that lacks the member must also end here, so the check is on the list
    // type and not on presence. The exception has to reach the caller unchanged even when this
    // runs on another thread.
    if (!answer["data"].isArray())
        throw ResponseTypeError(QStringLiteral("\"data\" is not a list."));
    return objectElementsOf(answer["data"]);
}

} // namespace

class TstDecodeResponse : public QObject {
    Q_OBJECT

private slots:
    // Each row: the answer as it arrived, and either the decoded object's JSON text or the
    // message and status of the failure.
    void decode_data() {
        // An empty failure marks a row that must decode; otherwise decoded stays empty and failure
        // holds the exact message. The status is expected back in the exception, so it needs no
        // column of its own.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("decoded");
        QTest::addColumn<QString>("failure");

        const QByteArray json = "application/json";
        QTest::newRow("200 object") << 200 << json << QByteArray(R"({"data":{"a":1}})")
                                    << QByteArray(R"({"data":{"a":1}})") << QString();
        // Success is decided by the status alone: a message and errors in a 201 answer are plain
        // data and raise nothing.
        QTest::newRow("201 object with message is success")
            << 201 << json << QByteArray(R"({"message":"Saved","errors":{"x":["y"]}})")
            << QByteArray(R"({"message":"Saved","errors":{"x":["y"]}})") << QString();
        // Callers always get an object, so a list, a null or a bare text at the top is placed
        // under "data".
        QTest::newRow("200 array wrapped")
            << 200 << json << QByteArray("[1,2]") << QByteArray(R"({"data":[1,2]})") << QString();
        QTest::newRow("200 null wrapped")
            << 200 << json << QByteArray("null") << QByteArray(R"({"data":null})") << QString();
        QTest::newRow("200 text wrapped")
            << 200 << json << QByteArray(R"("ok")") << QByteArray(R"({"data":"ok"})") << QString();
        // An empty body is not JSON, so even a successful status ends in the generic failure.
        QTest::newRow("204 empty") << 204 << QByteArray() << QByteArray() << QByteArray()
                                   << "Server returned unexpected response (204).";
        // The body of a page that is not JSON never reaches the message; only the status does.
        QTest::newRow("502 html") << 502 << QByteArray("text/html")
                                  << QByteArray("<html><h1>Bad Gateway</h1></html>") << QByteArray()
                                  << "Server returned unexpected response (502).";
        QTest::newRow("200 html") << 200 << QByteArray("text/html") << QByteArray("<p>hi</p>")
                                  << QByteArray() << "Server returned unexpected response (200).";
        QTest::newRow("200 truncated")
            << 200 << json << QByteArray(R"({"data":[{"id":1})") << QByteArray()
            << "Server returned unexpected response (200).";
        QTest::newRow("200 invalid utf-8")
            << 200 << json << QByteArray("{\"a\":\"\xFF\"}") << QByteArray()
            << "Server returned unexpected response (200).";
        // The text is well-formed JSON, but 1e400 is larger than a double can hold, so the whole
        // answer is refused rather than read as infinity.
        QTest::newRow("200 number beyond 64 bits")
            << 200 << json << QByteArray(R"({"data":1e400})") << QByteArray()
            << "Server returned unexpected response (200).";
        // Valid JSON without a message gets a different wording from an unreadable body: "Request
        // failed" against "unexpected response".
        QTest::newRow("500 empty object")
            << 500 << json << QByteArray("{}") << QByteArray() << "Request failed (500)";
        QTest::newRow("404 message") << 404 << json << QByteArray(R"({"message":"Not found."})")
                                     << QByteArray() << "Not found.";
        QTest::newRow("400 message null") << 400 << json << QByteArray(R"({"message":null})")
                                          << QByteArray() << "Request failed (400)";
        QTest::newRow("409 message number")
            << 409 << json << QByteArray(R"({"message":42})") << QByteArray() << "42";
        // A whole real is written without decimals or an exponent, so the user sees 1000000 and
        // not 1000000.0 or 1e+06.
        QTest::newRow("500 message a whole real")
            << 500 << json << QByteArray(R"({"message":1000000.0})") << QByteArray() << "1000000";
        QTest::newRow("500 array")
            << 500 << json << QByteArray("[\"x\"]") << QByteArray() << "Request failed (500)";
        // For a validation failure, the first text of the first member replaces the general
        // message. "Bad." and the errors of "name" are not shown.
        QTest::newRow("422 first error of first member")
            << 422 << json
            << QByteArray(
                   R"({"message":"Invalid","errors":{"email":["Taken.","Bad."],"name":["No."]}})")
            << QByteArray() << "Taken.";
        QTest::newRow("422 errors as array keeps message")
            << 422 << json << QByteArray(R"({"message":"Invalid","errors":["Taken."]})")
            << QByteArray() << "Invalid";
        QTest::newRow("422 first member a text keeps message")
            << 422 << json << QByteArray(R"({"message":"Invalid","errors":{"email":"Taken."}})")
            << QByteArray() << "Invalid";
        // Only the first member is looked at. An empty list there does not send the search on to
        // "name"; the message is used instead.
        QTest::newRow("422 first member empty keeps message")
            << 422 << json
            << QByteArray(R"({"message":"Invalid","errors":{"email":[],"name":["No."]}})")
            << QByteArray() << "Invalid";
        QTest::newRow("422 empty errors object keeps message")
            << 422 << json << QByteArray(R"({"message":"Invalid","errors":{}})") << QByteArray()
            << "Invalid";
        QTest::newRow("422 first error null keeps message")
            << 422 << json << QByteArray(R"({"message":"Invalid","errors":{"email":[null]}})")
            << QByteArray() << "Invalid";
        // The same holds inside the list: an empty first error is not skipped in favour of "No.".
        QTest::newRow("422 first error empty keeps message")
            << 422 << json << QByteArray(R"({"message":"Invalid","errors":{"email":["","No."]}})")
            << QByteArray() << "Invalid";
        // With neither a usable error nor a message, the wording falls back to the one with the
        // status.
        QTest::newRow("422 first error null without message")
            << 422 << json << QByteArray(R"({"errors":{"email":[null]}})") << QByteArray()
            << "Request failed (422)";
        QTest::newRow("422 errors without message")
            << 422 << json << QByteArray(R"({"errors":{"amount":[5]}})") << QByteArray() << "5";
        QTest::newRow("json as utf-8 without charset")
            << 200 << json << QByteArray("{\"n\":\"\xE2\x82\xB9\"}")
            << QByteArray("{\"n\":\"\xE2\x82\xB9\"}") << QString();
        // The content type doesn't bar the body from being parsed, but it picks the encoding. The
        // lone byte E9 is é in Latin-1 and comes out as the UTF-8 pair C3 A9.
        QTest::newRow("other content read as latin-1")
            << 200 << QByteArray("text/plain") << QByteArray("{\"n\":\"\xE9\"}")
            << QByteArray("{\"n\":\"\xC3\xA9\"}") << QString();
        // The same three bytes as in the UTF-8 row above, but each is now read as a character of
        // its own, so they become three two-byte sequences. Guessing UTF-8 from the content would
        // break this row.
        QTest::newRow("no content type read as latin-1")
            << 200 << QByteArray() << QByteArray("{\"n\":\"\xE2\x82\xB9\"}")
            << QByteArray("{\"n\":\"\xC3\xA2\xC2\x82\xC2\xB9\"}") << QString();
        // A charset that is named wins over the UTF-8 default for JSON; without it the byte E9
        // would make the body invalid.
        QTest::newRow("charset named latin-1 on json")
            << 200 << QByteArray("application/json; charset=ISO-8859-1")
            << QByteArray("{\"n\":\"\xE9\"}") << QByteArray("{\"n\":\"\xC3\xA9\"}") << QString();
        // The quotes around the charset must be stripped. If the name were not recognised, this
        // text type would not be read as UTF-8 and the é would come out as two characters.
        QTest::newRow("quoted utf-8 charset") << 200 << QByteArray("text/plain;charset=\"UTF-8\"")
                                              << QByteArray("{\"n\":\"\xC3\xA9\"}")
                                              << QByteArray("{\"n\":\"\xC3\xA9\"}") << QString();
        // 1,024 nested lists are the deepest accepted. Wrapping adds a level of its own, so the
        // limit applies to the body as received; the next row, with 1,025, is refused.
        const QByteArray deepest = QByteArray(1024, '[') + QByteArray(1024, ']');
        QTest::newRow("list at the nesting limit wrapped")
            << 200 << json << deepest << "{\"data\":" + deepest + "}" << QString();
        QTest::newRow("list beyond the nesting limit")
            << 200 << json << "[" + deepest + "]" << QByteArray()
            << "Server returned unexpected response (200).";
        // The body is valid, so the failure comes from the charset alone: an unknown name is not
        // replaced by a default.
        QTest::newRow("unknown charset")
            << 200 << QByteArray("application/json; charset=x-klingon") << QByteArray("{}")
            << QByteArray() << "Server returned unexpected response (200).";
    }
    void decode() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, decoded);
        QFETCH(QString, failure);
        try {
            const JsonValue value = ErpApiService::_decodeResponse(status, contentType, body);
            // Without this, a row that should fail but decoded would be reported only as a
            // mismatch with its empty expected text.
            QVERIFY2(failure.isEmpty(), "decoded although it should fail");
            QCOMPARE(QByteArray::fromStdString(value.toJsonText()), decoded);
        } catch (const ApiException& error) {
            QCOMPARE(error.message(), failure);
            QCOMPARE(error.statusCode(), std::optional<int>(status));
            // what() has to carry the same text in UTF-8, for code that catches the exception only
            // as a standard one.
            QCOMPARE(QString::fromUtf8(error.what()), failure);
        }
    }

    // Decoding on a pool thread gives exactly what decoding here gives: the same value or the
    // same failure. Each row again, and padded with trailing blanks past the size that sends
    // the work elsewhere.
    void decodeElsewhere_data() {
        // Takes over the whole table of the direct test, so the columns are already declared when
        // the two large rows are added.
        decode_data();
        QByteArray rows = "{\"data\":[";
        // Each pass leaves a trailing comma, and the last row, added after the loop, closes the
        // list without one. Ids run from 0 to 4000, hence 4,001 rows. The doubled backslash sends
        // a JSON escape instead of the character itself.
        for (int i = 0; i < 4000; ++i)
            rows += "{\"id\":" + QByteArray::number(i) + ",\"full_name\":\"Student \\u0915 " +
                    QByteArray::number(i) + "\",\"fees\":12.5,\"tags\":[null,true]},";
        rows += "{\"id\":4000}]}";
        QTest::newRow("4,001 rows")
            << 200 << QByteArray("application/json") << rows << rows << QString();
        // The 300 KiB of filler stand after the errors, so the message has to be found in a body
        // that is large before any padding.
        QTest::newRow("422 with errors, large")
            << 422 << QByteArray("application/json")
            << QByteArray("{\"message\":\"Invalid\",\"errors\":{\"name\":[\"Name is required\"]},"
                          "\"x\":\"") +
                   QByteArray(300 * 1024, 'x') + "\"}"
            << QByteArray() << QStringLiteral("Name is required");
    }
    void decodeElsewhere() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, decoded);
        QFETCH(QString, failure);
        // Blanks after a JSON value are allowed, so padding changes the size but not the outcome:
        // valid bodies stay valid and broken ones stay broken.
        for (const qsizetype padding : {qsizetype(0), ErpApiService::kDecodeElsewhereBytes}) {
            const QByteArray sent = body + QByteArray(padding, ' ');
            QString error;
            QByteArray value;
            try {
                value = QByteArray::fromStdString(
                    erp::test::await(ErpApiService::_decodeResponseAsync(status, contentType, sent))
                        .toJsonText());
            } catch (const ApiException& thrown) {
                error = thrown.message();
                QCOMPARE(thrown.statusCode(), std::optional<int>(status));
            }
            // Compared before the skip, so an unexpected failure and a missing one are both
            // caught. After it, a failing row has no value left to check.
            QCOMPARE(error, failure);
            if (!failure.isEmpty())
                continue;
            // The expected text in the decoder's own writing (one level more for a wrapped
            // answer at the nesting limit).
            const auto expected = JsonValue::parse(decoded.toStdString(), JsonValue::kMaxDepth + 1);
            QVERIFY(expected);
            // Both sides are written by the same code, because the large body holds an escape and
            // its own spelling need not be what the writer produces.
            QCOMPARE(value, QByteArray::fromStdString(expected->toJsonText()));
        }
    }

    // The rows read where a large answer is decoded are exactly those read here from the answer
    // decoded here, and a failure of the decode or of the reading comes back as itself.
    void decodeRowsElsewhere_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("strictReader");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("failure");

        // Two rows are expected: the number, the null and the inner list are skipped, and the
        // object inside that list is not lifted out. The nested list in the second object must
        // survive.
        QTest::newRow("objects among other elements")
            << 200 << QByteArray(R"({"data":[{"id":1},2,{"id":3,"n":[{}]},null,[{"id":4}]]})")
            << false << 2 << QString();
        QByteArray nested = "{\"data\":[";
        for (int i = 0; i < 4000; ++i)
            nested += "{\"id\":" + QByteArray::number(i) +
                      ",\"full_name\":\"\u0645\u062d\u0645\u062f \xe0\xa4\x95 " +
                      QByteArray::number(i) + "\",\"guardian\":{\"phones\":[\"98450\"]}},";
        nested += "{\"id\":4000}]}";
        QTest::newRow("4,001 nested rows, right-to-left and multi-byte")
            << 200 << nested << false << 4001 << QString();
        // The same body is used twice. The lenient reader returns no rows without an error, while
        // the strict one throws, which shows that the outcome depends on the reader passed in.
        QTest::newRow("data not a list: no rows")
            << 200 << QByteArray(R"({"data":{"id":1}})") << false << 0 << QString();
        QTest::newRow("data not a list: the reader refuses")
            << 200 << QByteArray(R"({"data":{"id":1}})") << true << 0
            << QStringLiteral("\"data\" is not a list.");
        QTest::newRow("invalid") << 200 << QByteArray(R"({"data":[{"id":1},]})") << false << 0
                                 << "Server returned unexpected response (200).";
        // 1,100 levels are past the limit, so the decode fails before any reader is called.
        QTest::newRow("nested beyond the limit")
            << 200 << "{\"data\":" + QByteArray(1100, '[') + QByteArray(1100, ']') + "}" << false
            << 0 << "Server returned unexpected response (200).";
        QTest::newRow("422 with errors")
            << 422 << QByteArray(R"({"message":"Invalid","errors":{"q":["Too long"]}})") << false
            << 0 << QStringLiteral("Too long");
    }
    void decodeRowsElsewhere() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, strictReader);
        QFETCH(int, rows);
        QFETCH(QString, failure);
        const ErpApiService::RowsOf reader = strictReader ? &strictRows : &objectsOfData;
        // Rows are compared by their JSON text, which covers nested members and order and shows
        // the differing row when a comparison fails.
        const auto texts = [](const JsonList& list) {
            QList<QByteArray> out;
            for (const JsonValue& row : list)
                out.append(QByteArray::fromStdString(row.toJsonText()));
            return out;
        };
        // Turns a run into rows or an error text, never both, so the two ways can be compared as
        // plain values. It catches the common base type, since a failure may come from the decode
        // or from the reader.
        const auto outcome = [&](const auto& read) -> std::pair<QList<QByteArray>, QString> {
            try {
                return {texts(read()), QString()};
            } catch (const ErpError& error) {
                return {{}, error.text()};
            }
        };
        const auto here = outcome([&] {
            return reader(ErpApiService::_decodeResponse(status, "application/json", body));
        });
        // The direct result is checked against the table first. Otherwise two runs that were wrong
        // in the same way would agree below and pass.
        QCOMPARE(here.second, failure);
        QCOMPARE(here.first.size(), rows);
        // Padded past the size that sends the work to a pool thread.
        const QByteArray large = body + QByteArray(ErpApiService::kDecodeElsewhereBytes, ' ');
        const auto elsewhere = outcome([&] {
            return erp::test::await(
                ErpApiService::_decodeRowsAsync(status, "application/json", large, reader));
        });
        // The error is compared before the rows, so a failure on the pool thread shows its message
        // instead of just an empty list.
        QCOMPARE(elsewhere.second, here.second);
        QCOMPARE(elsewhere.first, here.first);
    }
};

QTEST_GUILESS_MAIN(TstDecodeResponse)
#include "tst_decode_response.moc"
