// The demo service's own rules, without a running server or the client.
#include "core/auth_tokens.h"
#include "core/backup_files.h"
#include "core/crypto.h"
#include "core/data_folder.h"
#include "core/database.h"
#include "core/dates.h"
#include "core/dev_certificates.h"
#include "core/files.h"
#include "core/options.h"
#include "core/schema.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/json_body.h"
#include "http/sign_in_brake.h"
#include "routes/records.h"
#include "seed/seed.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>

#include <QTemporaryDir>
#include <QTest>

using namespace devsvc;

namespace {

// Permission bits of a file, without the file type that st_mode also carries: a regular file with
// mode 0100600 gives 0600. The struct starts zeroed, so a file that can't be read by stat gives 0
// and fails a comparison with 0600.
mode_t fileMode(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

// Lets unique_ptr release a certificate through OpenSSL's own function, since X509 objects must
// not go through delete.
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Cert = std::unique_ptr<X509, CertDeleter>;

// Gives an empty pointer both when the file can't be opened and when it holds no readable PEM
// certificate. Callers therefore check the result before they hand it to verifiesFor.
Cert readCertificate(const std::filesystem::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return nullptr;
    Cert cert(PEM_read_X509(in, nullptr, nullptr, nullptr));
    std::fclose(in);
    return cert;
}

// Chain check as a TLS client does it: the server certificate under the CA, for a host.
bool verifiesFor(X509* server, X509* ca, const char* host, bool isIp) {
    // The store takes its own reference to the CA, so the caller's Cert stays the owner of its
    // copy and freeing the store below does not end it.
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, ca);
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    // The last argument would be the untrusted intermediate certificates. None are given, so the
    // server certificate has to be signed directly by the CA in the store.
    X509_STORE_CTX_init(ctx, store, server, nullptr);
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
    if (isIp)
        X509_VERIFY_PARAM_set1_ip_asc(param, host);
    else
        X509_VERIFY_PARAM_set1_host(param, host, 0);
    // Success is exactly 1; a failed check gives 0 and an internal error can give a negative
    // number, which would count as true if it were used as a bool.
    const bool ok = X509_verify_cert(ctx) == 1;
    // The context refers to the store, so it is freed first.
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return ok;
}

// TZ set for one test, the previous zone back after it.
class LocalZone {
public:
    // The old value is read in the initializers, before the body overwrites it. qgetenv gives an
    // empty array for an unset variable as well as for an empty one, so a separate flag remembers
    // which it was.
    explicit LocalZone(const QByteArray& zone)
        : previous_(qgetenv("TZ"))
        , hadZone_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read from TZ. tzset makes it read the variable
        // again, so that mktime and the local time functions follow the new value from here on.
        tzset();
    }
    ~LocalZone() {
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would put the zone back a second time when it is destroyed, perhaps while another
    // LocalZone is in force.
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray previous_;
    bool hadZone_;
};

} // namespace

// Each private slot is a test, and a slot of the same name ending in _data fills the table it is
// run with, once per row. The tests call the service's functions directly and work in temporary
// folders of their own. A few also change environment variables, which belong to the whole
// process, so those put the earlier values back before the next test runs.
class DevserviceLogicTest : public QObject {
    Q_OBJECT

private slots:
    void passwordsVerifyOnlyTheirOwnText() {
        const std::string stored = hashPassword("Crew#4471");
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // that does not search the rest of the string.
        QVERIFY(stored.rfind("pbkdf2-sha256$", 0) == 0);
        QVERIFY(verifyPassword("Crew#4471", stored));
        QVERIFY(!verifyPassword("crew#4471", stored));
        // The trailing space must count: a password is compared as typed, without the trimming
        // that Input gives to text fields.
        QVERIFY(!verifyPassword("Crew#4471 ", stored));
        QVERIFY(!verifyPassword("", stored));
        // Salted: the same password never gives the same record twice.
        QVERIFY(hashPassword("Crew#4471") != stored);
    }

    // A record has four parts separated by dollar signs: scheme, iteration count, salt in hex and
    // hash in hex. The rows damage one aspect at a time and keep the rest well formed, so "zero
    // iterations" can be refused only for its count and "odd hex" for its one-digit salt. "no
    // hash" matters because comparing against zero bytes would match whatever was typed.
    void damagedPasswordRecordsNeverMatch_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("other scheme") << "md5$1$00$00";
        QTest::newRow("no iterations") << "pbkdf2-sha256$$00ff$00ff";
        QTest::newRow("zero iterations") << "pbkdf2-sha256$0$00ff$00ff";
        QTest::newRow("odd hex") << "pbkdf2-sha256$10$0$00ff";
        QTest::newRow("not hex") << "pbkdf2-sha256$10$zz$00ff";
        QTest::newRow("no hash") << "pbkdf2-sha256$10$00ff$";
        QTest::newRow("extra part") << "pbkdf2-sha256$10$00ff$00ff$00";
    }
    // A damaged record must give a plain false. An exception leaving verifyPassword would fail the
    // test too.
    void damagedPasswordRecordsNeverMatch() {
        QFETCH(QString, stored);
        QVERIFY(!verifyPassword("secret", stored.toStdString()));
    }

    void tokensAndPasswordsAreRandom() {
        const std::string a = newToken();
        // 64 characters, the same length as a SHA-256 digest written in hex.
        QCOMPARE(a.size(), std::size_t(64));
        QVERIFY(a != newToken());
        // The well-known SHA-256 test value for "abc". It pins the digest as well as its
        // lower-case hex form, which matters wherever a stored digest is looked up as text.
        QCOMPARE(sha256Hex("abc"),
                 std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        const std::string password = generatePassword();
        QCOMPARE(password.size(), std::size_t(16));
        // These five characters are easily mistaken for one another when a password is read from a
        // screen and typed in, so generated passwords leave them out.
        QVERIFY(password.find_first_of("0O1lI") == std::string::npos);
        QVERIFY(password != generatePassword());
    }

    // The names that must be refused include those that would lead out of the backup folder or to
    // another file: separators of both kinds, the two dot names and hidden files. The query mark,
    // the space and the non-ASCII letter show that the rule lists what is allowed rather than what
    // is forbidden. The last row has 201 letters, each of them allowed, so its length alone
    // refuses it.
    void backupNamesMustBePlain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("generated") << "campusline-backup-20250307-101500.sqlite" << true;
        QTest::newRow("with underscore") << "old_copy.sqlite" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("hidden") << ".secret" << false;
        QTest::newRow("slash") << "a/b.sqlite" << false;
        QTest::newRow("climbing") << "../campusline.sqlite" << false;
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("query") << "a?b" << false;
        QTest::newRow("space") << "my backup.sqlite" << false;
        QTest::newRow("non-ascii") << QString::fromUtf8("b\xc3\xa4"
                                                        "ckup")
                                   << false;
        QTest::newRow("too long") << QString(201, QLatin1Char('a')) << false;
    }
    void backupNamesMustBePlain() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name.toStdString()), plain);
    }

    // What a backup cut off leaves (its partial file and the partial file's journal) goes at
    // the next start; finished backups and anything else stay.
    void partialBackupsGoWithTheirJournals_data() {
        // The ending decides, and it has to be the whole of it: ".sqlite.partial", alone or
        // followed by "-journal" or "-wal". "notes.partial-journal" lacks the ".sqlite" and stays,
        // as does a name in which the ending is followed by ".txt". The journal of a finished
        // backup stays too, because SQLite may need it to recover that file.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("partial") << "campusline-backup-20250307-101500.sqlite.partial" << true;
        QTest::newRow("its journal")
            << "campusline-backup-20250307-101500.sqlite.partial-journal" << true;
        QTest::newRow("its log") << "campusline-backup-20250307-101500.sqlite.partial-wal" << true;
        QTest::newRow("finished") << "campusline-backup-20250307-101500.sqlite" << false;
        QTest::newRow("a finished backup's journal")
            << "campusline-backup-20250307-101500.sqlite-journal" << false;
        QTest::newRow("other file") << "notes.partial-journal" << false;
        QTest::newRow("a name going on") << "a.sqlite.partial-journal.txt" << false;
    }
    void partialBackupsGoWithTheirJournals() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const std::filesystem::path file = dir.filePath(name).toStdString();
        writeFileAtomically(file, "x", 0600);
        // The folder holds just this one file, so the returned count is 1 or 0. The next line
        // checks the disk as well, since a count alone would not show that the file is gone.
        QCOMPARE(removePartialBackups(dir.path().toStdString()), removed ? 1 : 0);
        QCOMPARE(std::filesystem::exists(file), !removed);
    }

    // One owner of a data folder at a time: a second lock is refused naming the holder's
    // process, and the folder is free again once the first lock ends.
    void aDataFolderHasOneOwner() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        // Held by pointer so that the lock can be ended in the middle of the test.
        auto first = std::make_unique<DataFolderLock>(folder);
        try {
            // Both locks are taken by the same process, so the refusal has to work inside one
            // process and not merely between two.
            DataFolderLock second(folder);
            QFAIL("a second lock of the folder was granted");
        } catch (const DataFolderError& refusal) {
            const std::string message = refusal.what();
            // The closing bracket is part of the search, so that the number must match to its end:
            // for process 123, a message with "PID 1234)" does not pass.
            QVERIFY2(message.find("PID " + std::to_string(::getpid()) + ")") != std::string::npos,
                     message.c_str());
            QVERIFY2(message.find(folder.string()) != std::string::npos, message.c_str());
        }
        first.reset();
        // Being constructed without an exception is the check here. The file that carries the lock
        // is then expected to be in the folder.
        DataFolderLock again(folder);
        QVERIFY(std::filesystem::exists(DataFolderLock::fileOf(folder)));
    }

    // Failures from one address never refuse a login that is not itself locked; they make each
    // further failure from that address lock its login at once.
    void signInBrakeLocksLoginsNotAddresses_data() {
        // The rows sit on both sides of two limits: five failures for one login and twenty for one
        // address. With 19 made-up logins, the own failure is the twentieth and finds 19 before
        // it, so it does not lock. With 20 it finds the address already suspect and locks its
        // login, which the next attempt then meets.
        QTest::addColumn<int>("madeUpLogins");
        QTest::addColumn<int>("ownFailures");
        QTest::addColumn<bool>("locked");
        QTest::newRow("nothing before") << 0 << 0 << false;
        QTest::newRow("19 made-up logins") << 19 << 0 << false;
        QTest::newRow("20 made-up logins") << 20 << 0 << false;
        QTest::newRow("500 made-up logins") << 500 << 0 << false;
        QTest::newRow("four own failures") << 0 << 4 << false;
        QTest::newRow("five own failures") << 0 << 5 << true;
        QTest::newRow("19 made-up logins, one own failure") << 19 << 1 << false;
        QTest::newRow("20 made-up logins, one own failure") << 20 << 1 << true;
    }
    void signInBrakeLocksLoginsNotAddresses() {
        QFETCH(int, madeUpLogins);
        QFETCH(int, ownFailures);
        QFETCH(bool, locked);
        SignInBrake brake(std::chrono::seconds(60));
        // begin counts an attempt as a failure straight away, and only succeeded takes it back.
        // Calling begin and nothing more is therefore how this test makes a wrong password.
        for (int i = 0; i < madeUpLogins; ++i)
            brake.begin("login made-up-" + std::to_string(i), "127.0.0.1");
        for (int i = 0; i < ownFailures; ++i)
            brake.begin("user 1", "127.0.0.1");
        // The attempt under test is itself counted by this call. The returned value is kept
        // because succeeded needs it to know which attempt to take back.
        const SignInBrake::Attempt attempt = brake.begin("user 1", "127.0.0.1");
        QCOMPARE(attempt.wait.count() > 0, locked);
        // Another login is never held up by the address.
        QCOMPARE(brake.begin("user 2", "127.0.0.1").wait.count(), 0);
        if (!locked) {
            // After a right password, one failure locks the login when the address is suspect
            // (twenty failures of its own, the one of "user 2" included).
            brake.succeeded("user 1", "127.0.0.1", attempt);
            brake.begin("user 1", "127.0.0.1");
            // The address keeps its earlier failures after a success. With 19 made-up logins and
            // no own failure the sum is 19 + 0 + 1 = 20, so the single failure above locks the
            // login; with four own failures it is 5 and the login stays open.
            QCOMPARE(brake.begin("user 1", "127.0.0.1").wait.count() > 0,
                     madeUpLogins + ownFailures + 1 >= 20);
        }
    }

    // The two flags belong to two parsers. "date" is for the strict one, which takes a calendar
    // day and nothing after it; "prefix" is for the one that also accepts a day followed by a
    // time, after either "T" or a space. The prefix parser is no looser about the rest:
    // "2026-04-01x" is refused by both, and so is a day that the calendar lacks, such as 29
    // February 2025.
    void datesAreStrictCalendarDays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("prefix");
        QTest::newRow("day") << "2025-03-07" << true << true;
        QTest::newRow("leap day") << "2024-02-29" << true << true;
        QTest::newRow("no leap day") << "2025-02-29" << false << false;
        QTest::newRow("month 13") << "2025-13-01" << false << false;
        QTest::newRow("short month") << "2025-3-07" << false << false;
        // "+025-03-07" has the right length and its dashes in the right places. A number parser
        // that accepts a sign would read the year as 25, so the digits have to be checked one by
        // one.
        QTest::newRow("date-time") << "2026-04-01T00:00:00.000000Z" << false << true;
        QTest::newRow("spaced time") << "2026-04-01 09:00:00" << false << true;
        QTest::newRow("trailing junk") << "2026-04-01x" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("signs") << "+025-03-07" << false << false;
    }
    void datesAreStrictCalendarDays() {
        QFETCH(QString, text);
        QFETCH(bool, date);
        QFETCH(bool, prefix);
        QCOMPARE(parseIsoDate(text.toStdString()).has_value(), date);
        QCOMPARE(parseDatePrefix(text.toStdString()).has_value(), prefix);
    }

    void datesFormatAndStep() {
        // The first of March is chosen so that one step back crosses a month of varying length:
        // 2025 is no leap year, which gives the 28th.
        const Day day = *parseIsoDate("2025-03-01");
        QCOMPARE(isoDate(addDays(day, -1)), std::string("2025-02-28"));
        QCOMPARE(displayDate(*parseIsoDate("2025-03-07")), std::string("07 Mar 2025"));
        QCOMPARE(isoMonth(day), std::string("2025-03"));
        QVERIFY(isSunday(*parseIsoDate("2025-03-09")));
        QVERIFY(isIsoMonth("2025-12"));
        // Month 00 has the right shape but is out of range, while "2025-1" fails on its shape.
        QVERIFY(!isIsoMonth("2025-00"));
        QVERIFY(!isIsoMonth("2025-1"));
    }

    // The rate is (present + late + half of halfDay) / marked, in percent with two decimals. For
    // 20, 2 and 1 of 30 that is 22.5 / 30 = 75. The last two rows guard limits at 90 and 75: 206 /
    // 229 is 89.956 and must come out as 89.96, and 171.5 / 229 is 74.891 and must come out as
    // 74.89, not rounded up to the whole number. With nothing marked the result is 0 rather than a
    // division by zero.
    void ratesCountLateAsPresentAndHalfDaysAsHalf_data() {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("late");
        QTest::addColumn<int>("halfDay");
        QTest::addColumn<int>("marked");
        QTest::addColumn<double>("rate");
        QTest::newRow("nothing marked") << 0 << 0 << 0 << 0 << 0.0;
        QTest::newRow("all present") << 30 << 0 << 0 << 30 << 100.0;
        QTest::newRow("late counts") << 25 << 2 << 0 << 30 << 90.0;
        QTest::newRow("half day counts half") << 20 << 2 << 1 << 30 << 75.0;
        QTest::newRow("just under 90") << 206 << 0 << 0 << 229 << 89.96;
        QTest::newRow("just under 75") << 171 << 0 << 1 << 229 << 74.89;
    }
    void ratesCountLateAsPresentAndHalfDaysAsHalf() {
        QFETCH(int, present);
        QFETCH(int, late);
        QFETCH(int, halfDay);
        QFETCH(int, marked);
        QFETCH(double, rate);
        QCOMPARE(attendanceRate(present, late, halfDay, marked), rate);
    }

    void inputCollectsEveryFieldMessage() {
        // The body mixes types on purpose: numbers written as text, a flag given as 1 and a date
        // that no calendar has. Three fields must fail, which are "capacity", "when" and the
        // absent "missing"; the others must be converted.
        const Json body = Json::parse(R"({"name": "  Class 13 ", "capacity": "12.5",
            "sections": [" A ", "", "B", "A"], "count": "42", "flag": 1, "when": "2025-02-30"})");
        // Input holds no messages of its own but writes them to this object. Reading goes on after
        // a bad field, and nothing is thrown until check is called, so one answer can carry the
        // messages of several fields.
        FieldErrors errors;
        Input input(body, errors);
        QCOMPARE(input.text("name", Need::Required), std::string("Class 13"));
        QCOMPARE(*input.integer("count", Need::Required), std::int64_t(42));
        QVERIFY(!input.integer("capacity", Need::Required));
        // Entries are trimmed, then the empty one and the repeated "A" are dropped, while the
        // order of first appearance is kept. Four entries become two.
        QCOMPARE(*input.textList("sections", Need::Required), (std::vector<std::string>{"A", "B"}));
        QCOMPARE(*input.boolean("flag", Need::Required), true);
        QVERIFY(!input.date("when", Need::Required));
        QVERIFY(input.text("missing", Need::Required).empty());
        try {
            // Throws when at least one message was collected. QFAIL on the next line ends the test
            // if it does not.
            errors.check();
            QFAIL("no 422");
        } catch (const ApiError& error) {
            QCOMPARE(error.status(), 422);
            // The summary gives one field's message in full and counts the others: three errors in
            // total, so "2 more".
            QCOMPARE(error.message(),
                     std::string("The capacity field must be a whole number. (and 2 more errors)"));
            QCOMPARE(error.errors().size(), std::size_t(3));
            QVERIFY(error.errors().contains("when"));
            QVERIFY(error.errors().contains("missing"));
        }
    }

    // The depth is the largest number of brackets and braces open at once, found by a scan that
    // must know when it is inside a string. In the escaped-quote row the text starts with an
    // escaped quote, so the two brackets after it don't count; the second string is an escaped
    // backslash, so the quote after it does close the string. Closers with nothing open must not
    // push the count below zero, or "]]}[" would not give 1.
    void bodyNestingIsCountedWithoutParsing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("depth");
        QTest::newRow("empty") << QByteArray("") << 64 << 0;
        QTest::newRow("flat object") << QByteArray("{\"a\": 1, \"b\": [1, 2]}") << 64 << 2;
        QTest::newRow("brackets in a text") << QByteArray("{\"a\": \"[[{{\"}") << 64 << 1;
        QTest::newRow("escaped quote in a text")
            << QByteArray("[\"\\\"[[\", [\"\\\\\"]]") << 64 << 2;
        QTest::newRow("unbalanced") << QByteArray("[[[") << 64 << 3;
        QTest::newRow("closing first") << QByteArray("]]}[") << 64 << 1;
        // The scan gives up at the first level over the limit. A thousand open brackets with a
        // limit of 10 give 11, which is enough for a caller to refuse the text before the parser
        // recurses into it.
        QTest::newRow("stops past the limit") << QByteArray(1000, '[') << 10 << 11;
    }
    void bodyNestingIsCountedWithoutParsing() {
        QFETCH(QByteArray, text);
        QFETCH(int, limit);
        QFETCH(int, depth);
        QCOMPARE(nestingDepth(text.toStdString(), std::size_t(limit)), std::size_t(depth));
    }

    void choicesAnswerTheirListedSpelling() {
        const Json body = Json::parse(R"({"mode": "bank transfer", "other": "Bitcoin"})");
        FieldErrors errors;
        Input input(body, errors);
        // The comparison ignores case, but the answer is the spelling in the list, so the stored
        // value does not depend on how a client wrote it.
        QCOMPARE(input.oneOf("mode", {"Cash", "Bank Transfer"}, Need::Required),
                 std::string("Bank Transfer"));
        // A value outside the list gives an empty string as well as a message in errors. The empty
        // string alone would not tell the caller why.
        QVERIFY(input.oneOf("other", {"Cash", "Bank Transfer"}, Need::Required).empty());
        QVERIFY(errors.has("other"));
    }

    // The rows keep to the edges of what is accepted: 70000 lies above the highest TCP port,
    // 65535, while port 0 is allowed and by convention asks the system for a free one. "84a3"
    // begins with digits and must still be refused. A lock-out may be 2 seconds but neither 0 nor
    // 3601, and --listen takes numeric addresses of both IP versions but no host name.
    void optionsParse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::newRow("none") << QStringList{} << true;
        QTest::newRow("all") << QStringList{"--port",    "0",   "--reset",    "--students", "10000",
                                            "--latency", "800", "--data-dir", "/tmp/x"}
                             << true;
        QTest::newRow("port too big") << QStringList{"--port", "70000"} << false;
        QTest::newRow("port not a number") << QStringList{"--port", "84a3"} << false;
        QTest::newRow("no students") << QStringList{"--students", "0"} << false;
        QTest::newRow("missing value") << QStringList{"--latency"} << false;
        QTest::newRow("unknown") << QStringList{"--verbose"} << false;
        QTest::newRow("a short lock-out") << QStringList{"--sign-in-lockout", "2"} << true;
        QTest::newRow("no lock-out") << QStringList{"--sign-in-lockout", "0"} << false;
        QTest::newRow("a lock-out past an hour")
            << QStringList{"--sign-in-lockout", "3601"} << false;
        QTest::newRow("listen on an address") << QStringList{"--listen", "192.168.1.20"} << true;
        QTest::newRow("listen everywhere") << QStringList{"--listen", "0.0.0.0"} << true;
        QTest::newRow("listen on IPv6") << QStringList{"--listen", "::"} << true;
        QTest::newRow("listen on a name") << QStringList{"--listen", "office-pc"} << false;
        QTest::newRow("listen without an address") << QStringList{"--listen"} << false;
        QTest::newRow("keep 5 backups") << QStringList{"--keep-backups", "5"} << true;
        QTest::newRow("keep no backup") << QStringList{"--keep-backups", "0"} << false;
        QTest::newRow("set a password") << QStringList{"--set-password", "BIS-ADMIN"} << true;
        QTest::newRow("set nobody's password") << QStringList{"--set-password", ""} << false;
    }
    void optionsParse() {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        std::vector<std::string> list;
        for (const QString& arg : args)
            list.push_back(arg.toStdString());
        // parseOptions reports a bad command line through its error member and does not throw, so
        // the test needs to look at nothing but whether that member is set.
        const ParsedOptions parsed = parseOptions(list);
        QCOMPARE(!parsed.error.has_value(), ok);
    }

    // The folder is worked out from the environment at the time of the call: XDG_DATA_HOME wins
    // when it is set, otherwise it is .local/share below HOME. Both variables are changed here for
    // the whole process, so their values are saved first.
    void defaultDataFolderIsWhereTheClientLooks() {
        const QByteArray home = qgetenv("HOME");
        const QByteArray xdg = qgetenv("XDG_DATA_HOME");
        const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/tmp/xdg-data");
        QCOMPARE(defaultDataDir().string(), std::string("/tmp/xdg-data/campusline-devservice"));
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", "/home/office");
        QCOMPARE(defaultDataDir().string(),
                 std::string("/home/office/.local/share/campusline-devservice"));
        const ParsedOptions parsed = parseOptions({});
        QCOMPARE(parsed.options.port, 8443);
        // XDG_DATA_HOME is already unset at this point, so it needs restoring only if it was there
        // before; setting it to an empty value instead would not be the same state.
        qputenv("HOME", home);
        if (hadXdg)
            qputenv("XDG_DATA_HOME", xdg);
    }

    void certificatesServeLoopbackOnly() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        // The first folder is for the CA and the second for the server certificate; here both are
        // the same one.
        const TlsFiles files = ensureDevelopmentCertificates(folder, folder);
        // The two private keys must be readable by their owner alone. The certificates are public
        // and are not checked for this.
        QCOMPARE(fileMode(folder / "ca-key.pem"), mode_t(0600));
        QCOMPARE(fileMode(files.serverKey), mode_t(0600));
        const Cert ca = readCertificate(files.caCertificate);
        const Cert server = readCertificate(files.serverCertificate);
        QVERIFY(ca && server);
        QVERIFY(verifiesFor(server.get(), ca.get(), "127.0.0.1", true));
        QVERIFY(verifiesFor(server.get(), ca.get(), "localhost", false));
        // A correct signature is not enough: the same pair of certificates must fail for a name
        // and for an address that the server certificate does not carry.
        QVERIFY(!verifiesFor(server.get(), ca.get(), "example.com", false));
        QVERIFY(!verifiesFor(server.get(), ca.get(), "10.0.0.1", true));
    }

    void certificatesAreKeptAndRepaired() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        const TlsFiles first = ensureDevelopmentCertificates(folder, folder);
        const auto ca = readWholeFile(first.caCertificate);
        const auto server = readWholeFile(first.serverCertificate);
        // The result is not needed, because the second run is expected to leave the same files in
        // place. The whole contents are compared, so even a certificate issued again with the same
        // names would show.
        ensureDevelopmentCertificates(folder, folder);
        QCOMPARE(readWholeFile(first.caCertificate), ca);
        QCOMPARE(readWholeFile(first.serverCertificate), server);
        // A damaged server certificate is issued again under the same CA, which the client
        // already trusts.
        writeFileAtomically(first.serverCertificate, "not a certificate", 0644);
        ensureDevelopmentCertificates(folder, folder);
        // The CA must be unchanged byte for byte. A new CA would also give a valid chain below,
        // but clients that trust the earlier one would refuse the server.
        QCOMPARE(readWholeFile(first.caCertificate), ca);
        const Cert caCert = readCertificate(first.caCertificate);
        const Cert repaired = readCertificate(first.serverCertificate);
        QVERIFY(repaired);
        QVERIFY(verifiesFor(repaired.get(), caCert.get(), "127.0.0.1", true));
    }

    // The network CA signs the office network's names of the machine, and only what its
    // constraints allow; it is kept while the names stay inside them.
    void networkCertificatesNameTheMachine() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        // The addresses are of three kinds: one from a private range, one loopback address and one
        // outside both. This shows that the CA's constraints are drawn up to cover the machine's
        // own addresses, whatever range they come from.
        const NetworkNames names{{"192.168.1.20", "127.0.0.2", "203.0.113.7"},
                                 {"office-pc", "office-pc.local", "localhost"}};
        const NetworkTlsFiles files = ensureNetworkCertificates(folder, folder, names);
        QVERIFY(files.newCa);
        QCOMPARE(fileMode(folder / "network-ca-key.pem"), mode_t(0600));
        QCOMPARE(fileMode(files.serverKey), mode_t(0600));
        const Cert ca = readCertificate(files.caCertificate);
        const Cert server = readCertificate(files.serverCertificate);
        QVERIFY(ca && server);
        for (const char* address : {"192.168.1.20", "127.0.0.2", "203.0.113.7"})
            QVERIFY2(verifiesFor(server.get(), ca.get(), address, true), address);
        for (const char* name : {"office-pc", "office-pc.local", "localhost"})
            QVERIFY2(verifiesFor(server.get(), ca.get(), name, false), name);
        QVERIFY(!verifiesFor(server.get(), ca.get(), "10.0.0.9", true));
        QVERIFY(!verifiesFor(server.get(), ca.get(), "example.com", false));
        // The loopback CA is another one: the network CA is no certificate it issued.
        const TlsFiles loopback = ensureDevelopmentCertificates(folder, folder);
        QVERIFY(readWholeFile(loopback.caCertificate) != readWholeFile(files.caCertificate));

        // Another private address keeps the CA; another host name needs a new one.
        const auto caText = readWholeFile(files.caCertificate);
        NetworkNames moved = names;
        moved.addresses[0] = "192.168.7.5";
        QVERIFY(!ensureNetworkCertificates(folder, folder, moved).newCa);
        QCOMPARE(readWholeFile(files.caCertificate), caText);
        const Cert reissued = readCertificate(files.serverCertificate);
        // The check uses the CA that was read before the change, as a client would that has not
        // fetched anything since.
        QVERIFY(verifiesFor(reissued.get(), ca.get(), "192.168.7.5", true));
        NetworkNames renamed = names;
        // "library-pc" is not among the names the CA was made for. Its constraints are part of the
        // signed certificate and can't be widened afterwards, so a new CA has to take its place.
        renamed.names = {"library-pc", "localhost"};
        QVERIFY(ensureNetworkCertificates(folder, folder, renamed).newCa);
        QVERIFY(readWholeFile(files.caCertificate) != caText);
    }

    void everyDataFolderIsServedUnderTheUsersCa() {
        QTemporaryDir user;
        QTemporaryDir other;
        const std::filesystem::path userFolder = user.path().toStdString();
        const std::filesystem::path otherFolder = other.path().toStdString();
        const TlsFiles own = ensureDevelopmentCertificates(userFolder, userFolder);
        const auto ca = readWholeFile(own.caCertificate);
        // A data folder of an older version holds a CA of its own, which the client never
        // trusted: its server certificate is issued again under the user's CA.
        ensureDevelopmentCertificates(otherFolder, otherFolder);
        // The CA folder stays the user's while the server folder changes. The server certificate
        // found there was signed by the other CA, so it is valid in itself and must still be
        // replaced.
        const TlsFiles moved = ensureDevelopmentCertificates(userFolder, otherFolder);
        QCOMPARE(moved.caCertificate, own.caCertificate);
        QCOMPARE(readWholeFile(own.caCertificate), ca);
        const Cert caCert = readCertificate(own.caCertificate);
        for (const auto& serverFile : {own.serverCertificate, moved.serverCertificate}) {
            const Cert server = readCertificate(serverFile);
            QVERIFY(server);
            QVERIFY(verifiesFor(server.get(), caCert.get(), "127.0.0.1", true));
        }
        // Two folders under one CA still have a server certificate each; issuing the second must
        // not copy the first.
        QVERIFY(readWholeFile(own.serverCertificate) != readWholeFile(moved.serverCertificate));
    }

    // Rows keyed to today or to the last working days exist whatever the weekday, in any zone.
    void seedCoversEveryBranchThePagesShow_data() {
        // The table is the product of 3 zones, 13 days and 2 hours, so 78 rows. The days are a
        // full week from Monday to Sunday, the ends of a year, a leap day and the Sunday on which
        // the European summer time starts, with the Monday after it.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("hour");
        // POSIX rules, so no zone files are needed: UTC+14, UTC-11, and central Europe with its
        // summer time.
        const std::vector<std::pair<const char*, QByteArray>> zones{
            {"UTC+14", "LINT-14"}, {"UTC-11", "SST11"}, {"CET", "CET-1CEST,M3.5.0,M10.5.0/3"}};
        const std::vector<QDate> days{QDate(2027, 1, 4),   QDate(2027, 1, 5),  QDate(2027, 1, 6),
                                      QDate(2027, 1, 7),   QDate(2027, 1, 8),  QDate(2027, 1, 9),
                                      QDate(2027, 1, 10),  QDate(2027, 1, 1),  QDate(2028, 2, 29),
                                      QDate(2026, 12, 31), QDate(2027, 3, 28), QDate(2027, 3, 29),
                                      QDate(2028, 1, 3)};
        for (const auto& [name, zone] : zones) {
            for (const QDate& day : days) {
                // Half past midnight and half past eleven at night are the times at which the
                // local day and the UTC day differ in these zones. At 00:30 in UTC+14 it is still
                // 10:30 of the day before in UTC, so a seed that took the UTC day would be caught.
                for (int hour : {0, 23})
                    QTest::addRow("%s %s %02d:30", name, qPrintable(day.toString(Qt::ISODate)),
                                  hour)
                        << zone << day << hour;
            }
        }
    }

    void seedCoversEveryBranchThePagesShow() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(int, hour);
        // Has to stand before mktime, which reads the parts as local time, and stays in force
        // until the test ends so that seeding sees the same zone.
        const LocalZone local(zone);
        std::tm parts{};
        // struct tm counts years from 1900 and months from 0, unlike QDate.
        parts.tm_year = day.year() - 1900;
        parts.tm_mon = day.month() - 1;
        parts.tm_mday = day.day();
        parts.tm_hour = hour;
        parts.tm_min = 30;
        // A negative value lets mktime find out whether summer time applies. On 28 March 2027 in
        // the CET zone it does not at 00:30 and does at 23:30; a fixed 0 would move the second one
        // by an hour, to the next day.
        parts.tm_isdst = -1;
        const std::time_t now = std::mktime(&parts);
        const std::string today = day.toString(Qt::ISODate).toStdString();
        QCOMPARE(isoDate(localDay(now)), today);
        // Steps back by the given number of working days, with Sunday the one day off. The
        // comparison gives 1 or 0, so passing a Sunday costs no step: one day back from Monday
        // 2027-01-04 goes over the 3rd and ends at Saturday 2027-01-02.
        const auto workingDay = [&](int back) {
            QDate d = day;
            while (back > 0) {
                d = d.addDays(-1);
                back -= d.dayOfWeek() != Qt::Sunday;
            }
            return d.toString(Qt::ISODate).toStdString();
        };

        QTemporaryDir dir;
        Database db(dir.filePath("school.sqlite").toStdString());
        SeedOptions options;
        options.now = now;
        // Without the role logins the administrator is the one user with a password, which the
        // count of password hashes below relies on.
        options.roleLogins = false;
        const AdminLogin login = seedDatabase(db, options).admin;
        QVERIFY(!login.password.empty());
        QCOMPARE(db.integer("SELECT COUNT(*) FROM users WHERE password_hash IS NOT NULL"),
                 std::int64_t(1));
        // The database holds just the hash. The plain password exists in the returned login, so
        // this is where the two are shown to belong together.
        QVERIFY(verifyPassword(
            login.password, db.row("SELECT password_hash FROM users WHERE email = ?", login.email)
                                ->at("password_hash")
                                .get<std::string>()));
        QCOMPARE(db.integer("SELECT COUNT(*) FROM classes"), std::int64_t(12));
        QCOMPARE(db.integer("SELECT COUNT(*) FROM academic_sessions WHERE is_current = 1"),
                 std::int64_t(1));
        QCOMPARE(db.integer("SELECT COUNT(*) FROM classes WHERE sections = '[]'"), std::int64_t(1));
        QCOMPARE(db.integer("SELECT MAX(json_array_length(subjects)) FROM classes"),
                 std::int64_t(12));
        QVERIFY(db.integer("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM students"
                           " WHERE deleted_at IS NULL GROUP BY class_name)") >= 150);
        // Today is partly marked, with a saved half day; the working day before has a 74.9 rate.
        QVERIFY(db.integer("SELECT COUNT(*) FROM attendance_records r JOIN attendance_registers g"
                           " ON g.id = r.register_id WHERE r.status = 'half_day' AND"
                           " g.attendance_date = ? AND g.class_name = 'Class 1'",
                           today) > 0);
        const std::int64_t markedToday = db.integer(
            "SELECT COUNT(DISTINCT class_name) FROM attendance_registers WHERE attendance_date = ?",
            today);
        // Some classes must be marked and some not, out of the 12, so that both states can be seen
        // on the same day.
        QVERIFY(markedToday > 0 && markedToday < 12);
        // The query works out the class's rate times 10000 and cuts it to a whole number, so 7400
        // to 7499 means from 74 up to but not including 75 percent. A late pupil counts as present
        // and a half day as 0.5, as in attendanceRate; the 0.5 also makes the division one of real
        // numbers.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM attendance_registers g WHERE attendance_date = ?"
                            " AND class_name = 'Class 10' AND (SELECT CAST(10000 * (SUM(status IN"
                            " ('present', 'late')) + 0.5 * SUM(status = 'half_day')) / COUNT(*)"
                            " AS INTEGER) FROM attendance_records WHERE register_id = g.id)"
                            " BETWEEN 7400 AND 7499",
                            workingDay(1)),
                 std::int64_t(1));
        // One remark starts with an equals sign, which a spreadsheet would take for a formula, so
        // there is a row to try exports on.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM staff_attendance WHERE remarks LIKE '=%' AND"
                            " attendance_date = ?",
                            workingDay(1)),
                 std::int64_t(1));
        QCOMPARE(
            db.integer("SELECT COUNT(*) FROM staff_attendance WHERE attendance_date >= ?", today),
            std::int64_t(0));
        // Four registers with different scopes, each a given number of working days back. Two of
        // the names carry a colon, an ampersand or a slash, characters that need care in addresses
        // and file names.
        for (const auto& [scope, back] : std::vector<std::pair<std::string, int>>{
                 {"all", 1}, {"Science: Senior", 1}, {"faculty", 2}, {"R&D/Labs", 3}})
            QCOMPARE(db.integer("SELECT COUNT(*) FROM staff_attendance_registers WHERE"
                                " attendance_date = ? AND department = ?",
                                workingDay(back), scope),
                     std::int64_t(1));
        // Counts registers that have no attendance row on their day. There must be none, or a page
        // would list a register and then show it empty.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM staff_attendance_registers r WHERE NOT EXISTS"
                            " (SELECT 1 FROM staff_attendance a WHERE a.attendance_date ="
                            " r.attendance_date)"),
                 std::int64_t(0));
        QVERIFY(db.integer("SELECT COUNT(*) FROM users WHERE metadata IS NULL AND"
                           " user_type <> 'school_admin'") > 0);
        QVERIFY(db.integer("SELECT COUNT(*) FROM notices WHERE is_pinned = 1") >= 2);
        // A title with markup in it shows whether the pages display such text as it was written.
        QVERIFY(db.integer("SELECT COUNT(*) FROM notices WHERE title LIKE '%<b>%'") == 1);
        // SQLite keeps a type with each value and not just with the column. Some amounts are
        // stored as text, so readers have to cope with both forms, as they do with the pincode
        // below, which is a number.
        QVERIFY(db.integer("SELECT COUNT(*) FROM incomes WHERE typeof(amount) = 'text'") > 0);
        QVERIFY(db.integer("SELECT COUNT(*) FROM fee_payments WHERE payment_date = ?", today) > 0);
        QCOMPARE(db.integer("SELECT COUNT(*) FROM fee_payments WHERE payment_date > ?", today),
                 std::int64_t(0));
        // substr counts from 1, so this takes characters 6 to 9 of the receipt number, which hold
        // a year. It has to be the year of the payment, also for payments made before a new year
        // that the seed looks back on.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM fee_payments WHERE"
                            " substr(receipt_number, 6, 4) <> substr(payment_date, 1, 4)"),
                 std::int64_t(0));
        // The current session must contain the seeded day on both sides of a new year, such as
        // 2026-12-31 and 2027-01-01.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM academic_sessions WHERE is_current = 1 AND"
                            " ? BETWEEN start_date AND end_date",
                            today),
                 std::int64_t(1));
        QVERIFY(db.integer("SELECT COUNT(DISTINCT status) FROM leaves") >= 5);
        QCOMPARE(db.row("SELECT typeof(pincode) AS t FROM schools")->at("t").get<std::string>(),
                 std::string("integer"));
        // The table name can't be bound as a parameter, so it is joined into the text; the names
        // come from this list of constants. Each table needs a deleted row to show that lists
        // leave it out.
        for (const char* table : {"students", "users", "notices"})
            QVERIFY(db.integer(std::string("SELECT COUNT(*) FROM ") + table +
                               " WHERE deleted_at IS NOT NULL") > 0);
    }

    // Besides the administrator, one active member of each role signs in with a login ID and a
    // password of their own.
    void seedSignsInEveryRole() {
        QTemporaryDir dir;
        Database db(dir.filePath("school.sqlite").toStdString());
        // With the default options the role logins are made as well, in contrast to the tests that
        // turn them off.
        const SeededLogins logins = seedDatabase(db, {});
        QCOMPARE(logins.admin.role, std::string("school_admin"));
        QCOMPARE(logins.admin.loginId, std::string("BIS-ADMIN"));
        QCOMPARE(logins.roles.size(), std::size(kSeededRoles));
        // A set drops repeats, so its size at the end shows whether the passwords are all
        // different. The administrator's is put in first and accounts for the 1 in the comparison.
        std::set<std::string> passwords{logins.admin.password};
        for (std::size_t i = 0; i < logins.roles.size(); ++i) {
            const SeedLogin& login = logins.roles[i];
            // The logins come in the order of kSeededRoles, so the index ties each one to its
            // role.
            QCOMPARE(login.role, std::string(kSeededRoles[i]));
            const auto row = db.row("SELECT user_type, email, password_hash, is_active FROM users"
                                    " WHERE login_id = ? AND deleted_at IS NULL",
                                    login.loginId);
            // Ends the test with the login ID in the message before the row is dereferenced below.
            QVERIFY2(row, login.loginId.c_str());
            QCOMPARE(row->at("user_type").get<std::string>(), login.role);
            QCOMPARE(row->at("email").get<std::string>(), login.email);
            QCOMPARE(row->at("is_active").get<std::int64_t>(), std::int64_t(1));
            QVERIFY(verifyPassword(login.password, row->at("password_hash").get<std::string>()));
            passwords.insert(login.password);
        }
        QCOMPARE(passwords.size(), logins.roles.size() + 1);
        // No further user may have a password: any hash beyond these would be a login that the
        // seed does not report to its caller.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM users WHERE password_hash IS NOT NULL"),
                 std::int64_t(logins.roles.size() + 1));
    }

    void largeSchoolSeedsTheRequestedStudents() {
        QTemporaryDir dir;
        Database db(dir.filePath("school.sqlite").toStdString());
        // The 10000 must be the number of active students exactly. Deleted and inactive ones come
        // on top and are left out by the query.
        seedDatabase(db, SeedOptions{10000, false});
        QCOMPARE(db.integer("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL AND"
                            " status = 'active'"),
                 std::int64_t(10000));
    }

    void failedTransactionsLeaveNoTrace() {
        QTemporaryDir dir;
        Database db(dir.filePath("t.sqlite").toStdString());
        db.exec("CREATE TABLE t(x INTEGER)");
        try {
            // The transaction is ended by its destructor while the exception passes through,
            // before the catch block runs. Nothing has committed it, so the insert is rolled back.
            Transaction transaction(db);
            db.run("INSERT INTO t(x) VALUES(1)");
            throw invalid("x", "refused");
        } catch (const ApiError&) {
        }
        // Read through the same connection, which would see its own uncommitted row if the
        // transaction were still open.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM t"), std::int64_t(0));
    }

    // A database seeded before tokens recorded their use, alerts their day and writes their
    // trace is brought up to date at start, its rows kept; a second start changes nothing.
    void olderDatabasesAreUpgraded() {
        QTemporaryDir dir;
        Database db(dir.filePath("school.sqlite").toStdString());
        seedDatabase(db, {});
        // Takes a freshly seeded database back to the older layout. The index is dropped before
        // the column, because SQLite refuses to drop a column that an index still uses.
        db.exec("DROP TABLE audit_log; DROP INDEX absence_alerts_by_student_day;"
                "ALTER TABLE absence_alerts DROP COLUMN attendance_date;"
                "ALTER TABLE auth_tokens DROP COLUMN last_used_at");
        // The token is a day old and has no record of its use, so the upgrade must supply one that
        // leaves it valid instead of treating it as expired.
        db.run("INSERT INTO auth_tokens(user_id, token_hash, created_at)"
               " VALUES(1, 'old', datetime('now', 'localtime', '-1 days'))");
        const auto day = db.row("SELECT id, attendance_date FROM attendance_registers LIMIT 1");
        QVERIFY(day);
        // The alert is written without a day, as the older layout had it. Its register's id is the
        // one link from which the upgrade can find the day.
        db.run("INSERT INTO absence_alerts(register_id, channel, message, queued_at)"
               " VALUES(?, 'sms', 'absent', ?)",
               day->at("id"), nowTimestamp());
        upgradeSchema(db);
        // The second run meets a schema that is already up to date. It must neither fail on
        // columns and tables that exist nor alter the rows.
        upgradeSchema(db);
        QCOMPARE(tokenUser(db, "old").value_or(0), std::int64_t(1));
        // dump writes the value as JSON, so text and null stay distinct: an alert whose day was
        // left null would give null and not match the quoted date.
        QCOMPARE(db.row("SELECT attendance_date FROM absence_alerts")->at("attendance_date").dump(),
                 day->at("attendance_date").dump());
        // The query itself would fail if the table had not been made again; the count shows that
        // the upgrade writes no entries of its own.
        QCOMPARE(db.integer("SELECT COUNT(*) FROM audit_log"), std::int64_t(0));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DevserviceLogicTest)
#include "tst_devservice_logic.moc"
