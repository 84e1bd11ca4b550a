/*
 * Checks the shell's navigation rules by calling plain functions, without building a window. The
 * tests start from the sidebar's fixed table of entries, follow how its groups are flattened into
 * the palette list, and compare that list with the catalogue that turns a key into a page route.
 * Further tests cover the fallback to the dashboard, the rule for keeping a page instance, the
 * public site's address and a user's initial. The test object holds no state between tests, but
 * several expected counts and positions follow from the same sidebar order and have to change
 * together when an entry is added.
 */
#include "pages/page_keys.h"
#include "shell/shell_header.h"
#include "shell/shell_nav_items.h"
#include "shell/shell_page_catalogue.h"
#include "shell/shell_public_site.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace erp;

Q_DECLARE_METATYPE(std::optional<QString>)

class ShellRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these private slots through the meta-object and runs them. A slot whose name
    // ends in _data is not a test itself: it fills the table from which the slot of the same name
    // is run once per row.
    void sidebarListsTheModulesInOrder();
    void groupsAndTheirChildren();
    void paletteHasEveryPageEntryButNoGroup();
    void paletteFilter_data();
    void paletteFilter();
    void groupsContainingAChild_data();
    void groupsContainingAChild();
    void everyCatalogueRowMakesAPage();
    void keysWithoutARowShowTheDashboard_data();
    void keysWithoutARowShowTheDashboard();
    void pageInstanceIsKeptOnlyUnderTheSameIdentity_data();
    void pageInstanceIsKeptOnlyUnderTheSameIdentity();
    void publicSiteAddress_data();
    void publicSiteAddress();
    void userInitial_data();
    void userInitial();
};

namespace {

// Keeps the order of the items and does not descend into children, so one comparison with a
// literal list checks content, order and count of a single level.
QStringList keysOf(const std::vector<ShellNavItem>& items) {
    QStringList keys;
    for (const ShellNavItem& item : items)
        keys.append(item.key);
    return keys;
}

QStringList labelsOf(const std::vector<ShellNavItem>& items) {
    QStringList labels;
    for (const ShellNavItem& item : items)
        labels.append(item.label);
    return labels;
}

// Sets the slug alone and leaves the other fields at their defaults, so the address rows below
// differ in nothing else.
SchoolInfo schoolWithSlug(const QString& slug) {
    SchoolInfo school;
    school.slug = slug;
    return school;
}

} // namespace

// Pins the whole top level in order. The positions matter beyond this test: groupsAndTheirChildren
// reads the three groups by index 23, 24 and 25, so an entry inserted before them shifts those
// lookups too.
void ShellRulesTest::sidebarListsTheModulesInOrder() {
    const auto& entries = sidebarEntries();
    QCOMPARE(entries.size(), std::size_t(27));
    QCOMPARE(keysOf(entries),
             QStringList({"dashboard",         "sessions",          "classes",
                          "sections",          "subjects",          "attendance",
                          "staff_attendance",  "students",          "bulk_id_cards",
                          "issue_certificate", "certificate_logs",  "admit_cards",
                          "examinations",      "staff_roles",       "staff",
                          "fee_types",         "salaries",          "leave_types",
                          "leave_balance",     "leave_application", "library",
                          "finance",           "wallets",           "reports_group",
                          "notices_group",     "backup_group",      "settings"}));
    QCOMPARE(entries.at(7).label, QStringLiteral("Students list"));
    QCOMPARE(entries.at(16).label, QStringLiteral("Salary management"));
    QCOMPARE(entries.at(25).label, QStringLiteral("Backup Bin delete"));

    // Top-level keys and child keys go into one set, because all of them share one key space for
    // navigation. A key used twice would be stored once and make the count below too small.
    QSet<QString> keys;
    for (const ShellNavItem& entry : entries) {
        QVERIFY(!entry.icon.isEmpty());
        keys.insert(entry.key);
        for (const ShellNavItem& sub : entry.children)
            keys.insert(sub.key);
    }
    // The 7 children are 3 under reports, 2 under notices and 2 under backup, which gives 34
    // distinct keys with the 27 top-level ones.
    QCOMPARE(keys.size(), 27 + 7);
    QVERIFY(!keys.contains(QString::fromLatin1(page_key::kPublicWebsite)));

    // The public website has an entry of its own outside the sidebar list. It has no children and
    // is looked up separately, which is why the set above must not contain its key.
    const ShellNavItem& site = publicWebsiteEntry();
    QCOMPARE(site.key, QStringLiteral("public_website"));
    QCOMPARE(site.label, QStringLiteral("Public School Website"));
    QCOMPARE(site.accent, NavAccent::TealGreen);
    QVERIFY(!site.isGroup());
}

void ShellRulesTest::groupsAndTheirChildren() {
    const auto& entries = sidebarEntries();
    const ShellNavItem& reports = entries.at(23);
    const ShellNavItem& notices = entries.at(24);
    const ShellNavItem& backup = entries.at(25);
    QCOMPARE(keysOf(reports.children),
             QStringList({"reports_students", "reports_attendance", "reports_fees"}));
    QCOMPARE(labelsOf(reports.children),
             QStringList({"Student Strength", "Attendance Reports", "Fee Reports"}));
    QCOMPARE(reports.accent, NavAccent::None);
    QCOMPARE(keysOf(notices.children), QStringList({"notices_create", "notices"}));
    QCOMPARE(labelsOf(notices.children), QStringList({"Create Notice", "All Notices Board"}));
    QCOMPARE(notices.accent, NavAccent::Amber);
    QCOMPARE(notices.children.at(0).accent, NavAccent::Amber);
    QCOMPARE(notices.children.at(1).accent, NavAccent::None);
    QCOMPARE(keysOf(backup.children), QStringList({"recycle_bin", "backup"}));
    QCOMPARE(labelsOf(backup.children), QStringList({"Recycle Bin", "Database Backup"}));
    QCOMPARE(backup.accent, NavAccent::Red);

    // Children show a hollow circle, "Create Notice" a plus in a circle.
    QCOMPARE(reports.children.at(0).icon, backup.children.at(1).icon);
    QVERIFY(notices.children.at(0).icon != notices.children.at(1).icon);
}

// The palette replaces each group by its children in place. That gives 27 entries less 3 groups
// plus 7 children, or 31.
void ShellRulesTest::paletteHasEveryPageEntryButNoGroup() {
    const auto entries = paletteEntries();
    QCOMPARE(entries.size(), std::size_t(31));
    const QStringList keys = keysOf(entries);
    // The 22 entries before "wallets" are not groups, so it keeps index 22 from the sidebar. The
    // slice of 9 runs from there to "settings" at index 30 and shows the children standing where
    // their groups stood.
    QCOMPARE(keys.mid(22, 9),
             QStringList({"wallets", "reports_students", "reports_attendance", "reports_fees",
                          "notices_create", "notices", "recycle_bin", "backup", "settings"}));
    for (const char* excluded :
         {"reports_group", "notices_group", "backup_group", "public_website"})
        QVERIFY(!keys.contains(QString::fromLatin1(excluded)));
}

// The rows show a search for the query anywhere in the label, ignoring case and without trimming.
// " att" finds "Students attendance" but not "Attendance Reports", where no blank comes before the
// word; "types " finds nothing, as "Fee types" ends without a blank.
void ShellRulesTest::paletteFilter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("fee") << "fee" << QStringList({"Fee types", "Fee Reports"});
    QTest::newRow("upper case query") << "FEE" << QStringList({"Fee types", "Fee Reports"});
    QTest::newRow("inner words") << "board" << QStringList({"Dashboard", "All Notices Board"});
    QTest::newRow("leading space")
        << " att" << QStringList({"Students attendance", "Staff attendance"});
    QTest::newRow("leading space only inside labels") << " list" << QStringList({"Students list"});
    QTest::newRow("trailing space is kept") << "types " << QStringList();
    QTest::newRow("no match") << "zebra" << QStringList();
}

void ShellRulesTest::paletteFilter() {
    QFETCH(QString, query);
    QFETCH(QStringList, labels);
    QCOMPARE(labelsOf(filterPaletteEntries(paletteEntries(), query)), labels);
}

// Only a child key yields a group. A top-level entry, an unknown key and the key of a group itself
// give an empty list, so a group does not count as containing itself.
void ShellRulesTest::groupsContainingAChild_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("notices_create") << "notices_create" << QStringList({"notices_group"});
    QTest::newRow("reports_fees") << "reports_fees" << QStringList({"reports_group"});
    QTest::newRow("backup") << "backup" << QStringList({"backup_group"});
    QTest::newRow("top-level entry") << "fee_types" << QStringList();
    QTest::newRow("group key itself") << "notices_group" << QStringList();
    QTest::newRow("unknown") << "nowhere" << QStringList();
}

void ShellRulesTest::groupsContainingAChild() {
    QFETCH(QString, key);
    QFETCH(QStringList, groups);
    QCOMPARE(groupsContaining(key), groups);
}

// Every sidebar entry that is not a group has its row, and every row but the dashboard's makes
// its page under an identity of its own kind; every group a row names exists.
void ShellRulesTest::everyCatalogueRowMakesAPage() {
    QSet<QString> keys;
    for (const ShellCatalogueRow& row : shellCatalogue()) {
        QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
        keys.insert(row.key);
        // Compares addresses, not contents: the lookup must return the very row stored in the
        // catalogue. This holds only while shellCatalogue() hands out the same lasting storage on
        // each call.
        QCOMPARE(catalogueRow(row.key), &row);
        QCOMPARE(shellPageRoute(row.key), row.route);
        // The dashboard is the one row without an identity, so the checks on the page maker and
        // the identity below do not apply to it.
        if (row.key == QLatin1String(page_key::kDashboard)) {
            QVERIFY(row.route.isDashboard());
            QVERIFY(!row.route.identity);
            continue;
        }
        QVERIFY2(row.route.make, qPrintable(row.key));
        QVERIFY2(row.route.identity && !row.route.identity->isEmpty(), qPrintable(row.key));
        if (!row.group.isEmpty()) {
            const auto& groups = shellCatalogueGroups();
            QVERIFY2(std::any_of(groups.begin(), groups.end(),
                                 [&](const ShellCatalogueGroup& g) { return g.key == row.group; }),
                     qPrintable(row.group));
        }
    }
    for (const ShellNavItem& entry : paletteEntries())
        QVERIFY2(keys.contains(entry.key), qPrintable(entry.key));
    // Rows are unique by the check above, and each palette key was just found among them. Equal
    // sizes then rule out a row that no palette entry leads to.
    QCOMPARE(qsizetype(keys.size()), qsizetype(paletteEntries().size()));
}

// Lookup is exact, so "Students" is as unknown as "not_a_page". Group keys and the public website
// are real keys, yet they have no catalogue row because they do not name a page inside the shell.
void ShellRulesTest::keysWithoutARowShowTheDashboard_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown") << QStringLiteral("not_a_page");
    QTest::newRow("empty") << QString();
    QTest::newRow("a group") << QString::fromLatin1(page_key::kNoticesGroup);
    QTest::newRow("the public website") << QString::fromLatin1(page_key::kPublicWebsite);
    QTest::newRow("another case") << QStringLiteral("Students");
}

void ShellRulesTest::keysWithoutARowShowTheDashboard() {
    QFETCH(QString, key);
    QVERIFY(!catalogueRow(key));
    QVERIFY(shellPageRoute(key).isDashboard());
    // The fallback is equal to the dashboard's own route, so a caller cannot tell an unknown key
    // from the dashboard by the route.
    QCOMPARE(shellPageRoute(key), shellPageRoute(QString::fromLatin1(page_key::kDashboard)));
}

// Two keys may share one page: "fee_types" and "reports_fees" keep the instance. An unknown key
// and "dashboard" also count as the same, though the dashboard's route has no identity to compare.
void ShellRulesTest::pageInstanceIsKeptOnlyUnderTheSameIdentity_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("kept");

    QTest::newRow("fee_types -> reports_fees") << "fee_types"
                                               << "reports_fees" << true;
    QTest::newRow("attendance -> reports_attendance") << "attendance"
                                                      << "reports_attendance" << true;
    QTest::newRow("unknown -> dashboard") << "not_a_page"
                                          << "dashboard" << true;
    QTest::newRow("students -> bulk_id_cards") << "students"
                                               << "bulk_id_cards" << false;
    QTest::newRow("fee_types -> wallets") << "fee_types"
                                          << "wallets" << false;
    QTest::newRow("notices -> notices_create") << "notices"
                                               << "notices_create" << false;
    QTest::newRow("sessions -> classes") << "sessions"
                                         << "classes" << false;
    QTest::newRow("staff -> staff_roles") << "staff"
                                          << "staff_roles" << false;
}

void ShellRulesTest::pageInstanceIsKeptOnlyUnderTheSameIdentity() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, kept);
    QCOMPARE(shellPageRoute(to).sameInstanceAs(shellPageRoute(from)), kept);
}

void ShellRulesTest::publicSiteAddress_data() {
    QTest::addColumn<std::optional<SchoolInfo>>("dashboardSchool");
    QTest::addColumn<std::optional<SchoolInfo>>("serviceSchool");
    QTest::addColumn<QString>("address");

    const QString site = QStringLiteral("https://erp.example.in");
    QTest::newRow("dashboard school")
        << std::optional(schoolWithSlug("green-valley")) << std::optional(schoolWithSlug("other"))
        << site + "/school/green-valley";
    QTest::newRow("service school when no dashboard")
        << std::optional<SchoolInfo>() << std::optional(schoolWithSlug("oak-hill"))
        << site + "/school/oak-hill";
    // A school from the dashboard wins even when its slug is empty: the result is the site root
    // and the service's "oak-hill" is not used. The service's school counts only when the
    // dashboard has none.
    QTest::newRow("no slug gives the site root")
        << std::optional(schoolWithSlug("")) << std::optional(schoolWithSlug("oak-hill")) << site;
    QTest::newRow("no school at all")
        << std::optional<SchoolInfo>() << std::optional<SchoolInfo>() << site;
    // The separators are escaped, "/" to %2F, "?" to %3F and "#" to %23. Unescaped, they would
    // split the path or start a query or fragment.
    QTest::newRow("slug stays one path segment")
        << std::optional(schoolWithSlug("a/b?c#d")) << std::optional<SchoolInfo>()
        << site + "/school/a%2Fb%3Fc%23d";
}

void ShellRulesTest::publicSiteAddress() {
    QFETCH(std::optional<SchoolInfo>, dashboardSchool);
    QFETCH(std::optional<SchoolInfo>, serviceSchool);
    QFETCH(QString, address);
    // The erp:: prefix is needed, since inside the class the plain name finds the test slot and
    // hides the free function. userInitial below has the same clash.
    const QUrl url = erp::publicSiteAddress(QStringLiteral("https://erp.example.in"),
                                            dashboardSchool, serviceSchool);
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
}

void ShellRulesTest::userInitial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initial");

    QTest::newRow("name") << "priya Sharma"
                          << "P";
    QTest::newRow("empty name") << ""
                                << "U";
    QTest::newRow("accented") << QStringLiteral("émile") << QStringLiteral("É");
    // U+10428 is a letter outside the basic plane; its capital is U+10400.
    QTest::newRow("beyond the basic plane")
        << QString::fromUcs4(U"\U00010428bc") << QString::fromUcs4(U"\U00010400");
}

void ShellRulesTest::userInitial() {
    QFETCH(QString, name);
    QFETCH(QString, initial);
    QCOMPARE(erp::userInitial(name), initial);
}

// Runs with a core application only, as no test here needs a window. The .moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ShellRulesTest)
#include "test_shell_rules.moc"
