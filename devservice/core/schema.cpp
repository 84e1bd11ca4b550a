/*
 * Holds the SQLite tables of the service and brings a database to their present form by one of two
 * ways. A new database gets the full schema followed by the additions; an existing one gets the
 * columns it lacks and then the same additions, inside a transaction. Both ways must end with the
 * same tables, columns and indexes, because later queries do not know which way a database came.
 * No version number is consulted: the upgrade looks at the columns themselves, so it can run on a
 * database that is already up to date and changes nothing there.
 */
#include "core/schema.h"

#include "core/database.h"

namespace devsvc {

namespace {

// Columns without a declared type keep each value's own kind: the seed stores some
// amounts as numeric text and the pincode as a number, as older records of a real
// school do.
constexpr const char* kSchema = R"sql(
CREATE TABLE service_meta(
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL);

CREATE TABLE schools(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    slug TEXT NOT NULL UNIQUE,
    code TEXT,
    logo_url TEXT,
    address TEXT,
    city TEXT,
    state TEXT,
    pincode,
    phone TEXT,
    email TEXT,
    affiliation_number TEXT,
    udise_code TEXT,
    principal_name TEXT);

CREATE TABLE users(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    school_id INTEGER NOT NULL REFERENCES schools(id),
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    login_id TEXT UNIQUE COLLATE NOCASE,
    phone TEXT,
    user_type TEXT NOT NULL,
    qualification TEXT,
    basic_salary REAL,
    metadata TEXT,
    password_hash TEXT,
    is_active INTEGER NOT NULL DEFAULT 1,
    deleted_at TEXT,
    created_at TEXT NOT NULL);

CREATE TABLE auth_tokens(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    token_hash TEXT NOT NULL UNIQUE,
    device_name TEXT,
    created_at TEXT NOT NULL,
    last_used_at TEXT);

CREATE TABLE academic_sessions(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    start_date TEXT NOT NULL,
    end_date TEXT NOT NULL,
    is_current INTEGER NOT NULL DEFAULT 0);

CREATE TABLE classes(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    sort_order INTEGER NOT NULL,
    sections TEXT NOT NULL DEFAULT '[]',
    subjects TEXT NOT NULL DEFAULT '[]',
    capacity INTEGER NOT NULL);

CREATE TABLE students(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    admission_number TEXT NOT NULL UNIQUE COLLATE NOCASE,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL DEFAULT '',
    class_name TEXT NOT NULL,
    section TEXT NOT NULL DEFAULT '',
    roll_number TEXT,
    gender TEXT,
    guardian_name TEXT,
    guardian_phone TEXT,
    status TEXT NOT NULL DEFAULT 'active',
    deleted_at TEXT,
    created_at TEXT NOT NULL);
CREATE INDEX students_by_class ON students(class_name, section);

CREATE TABLE attendance_registers(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    attendance_date TEXT NOT NULL,
    class_name TEXT NOT NULL,
    section TEXT NOT NULL,
    saved_at TEXT NOT NULL,
    UNIQUE(attendance_date, class_name, section));

CREATE TABLE attendance_records(
    register_id INTEGER NOT NULL REFERENCES attendance_registers(id) ON DELETE CASCADE,
    student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,
    name TEXT,
    roll_number TEXT,
    admission_number TEXT,
    status TEXT NOT NULL,
    PRIMARY KEY(register_id, student_id));
CREATE INDEX attendance_records_by_student ON attendance_records(student_id);

CREATE TABLE absence_alerts(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    register_id INTEGER REFERENCES attendance_registers(id) ON DELETE SET NULL,
    student_id INTEGER REFERENCES students(id) ON DELETE SET NULL,
    guardian_phone TEXT,
    channel TEXT NOT NULL,
    message TEXT NOT NULL,
    queued_at TEXT NOT NULL,
    attendance_date TEXT);

CREATE TABLE staff_attendance(
    attendance_date TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    status TEXT NOT NULL,
    check_in TEXT,
    check_out TEXT,
    remarks TEXT,
    PRIMARY KEY(attendance_date, user_id));

CREATE TABLE staff_attendance_registers(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    attendance_date TEXT NOT NULL,
    department TEXT,
    saved_at TEXT NOT NULL,
    UNIQUE(attendance_date, department));

CREATE TABLE fee_heads(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    fee_type TEXT,
    amount REAL NOT NULL);

CREATE TABLE fee_payments(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    receipt_number TEXT NOT NULL UNIQUE,
    student_id INTEGER REFERENCES students(id) ON DELETE SET NULL,
    student_name TEXT NOT NULL,
    admission_number TEXT,
    fee_head TEXT NOT NULL,
    amount_paid REAL NOT NULL,
    payment_mode TEXT NOT NULL,
    remarks TEXT,
    payment_date TEXT NOT NULL,
    created_at TEXT NOT NULL);
CREATE INDEX fee_payments_by_date ON fee_payments(payment_date);

CREATE TABLE notices(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    notice_type TEXT NOT NULL,
    target_audience TEXT NOT NULL,
    publish_date TEXT NOT NULL,
    is_pinned INTEGER NOT NULL DEFAULT 0,
    deleted_at TEXT,
    created_at TEXT NOT NULL);

CREATE TABLE incomes(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    category TEXT,
    amount NOT NULL,
    entry_date TEXT NOT NULL,
    payment_method TEXT NOT NULL,
    created_at TEXT NOT NULL);

CREATE TABLE expenses(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    category TEXT,
    amount NOT NULL,
    entry_date TEXT NOT NULL,
    payment_method TEXT NOT NULL,
    created_at TEXT NOT NULL);

CREATE TABLE exams(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    class_name TEXT NOT NULL DEFAULT '',
    start_date TEXT NOT NULL,
    end_date TEXT,
    max_marks INTEGER NOT NULL,
    passing_marks INTEGER NOT NULL,
    status TEXT NOT NULL);

CREATE TABLE leaves(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER REFERENCES users(id) ON DELETE CASCADE,
    student_id INTEGER REFERENCES students(id) ON DELETE CASCADE,
    leave_type TEXT NOT NULL,
    start_date TEXT NOT NULL,
    end_date TEXT NOT NULL,
    reason TEXT NOT NULL,
    status TEXT NOT NULL,
    created_at TEXT NOT NULL,
    CHECK ((user_id IS NULL) <> (student_id IS NULL)));

CREATE TABLE books(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    accession_number TEXT NOT NULL UNIQUE COLLATE NOCASE,
    title TEXT NOT NULL,
    author TEXT NOT NULL,
    category TEXT,
    copies_total INTEGER NOT NULL,
    copies_available INTEGER NOT NULL,
    status TEXT NOT NULL DEFAULT 'Available');

CREATE TABLE book_issues(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    book_id INTEGER NOT NULL REFERENCES books(id) ON DELETE CASCADE,
    student_id INTEGER REFERENCES students(id) ON DELETE SET NULL,
    student_name TEXT NOT NULL,
    issue_date TEXT NOT NULL,
    due_date TEXT NOT NULL,
    returned_on TEXT,
    status TEXT NOT NULL);

CREATE TABLE salary_payments(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    staff_name TEXT NOT NULL,
    month TEXT NOT NULL,
    payment_type TEXT NOT NULL,
    amount REAL NOT NULL,
    payment_mode TEXT NOT NULL,
    payment_date TEXT NOT NULL,
    created_at TEXT NOT NULL);

CREATE TABLE transfer_certificates(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    tc_number TEXT NOT NULL UNIQUE,
    student_id INTEGER REFERENCES students(id) ON DELETE SET NULL,
    admission_number TEXT NOT NULL,
    student_name TEXT NOT NULL,
    class_leaving TEXT NOT NULL,
    issue_date TEXT NOT NULL,
    reason_for_leaving TEXT NOT NULL,
    created_at TEXT NOT NULL);
)sql";

// Tables and indexes that databases seeded by earlier versions lack; each statement may run
// again.
constexpr const char* kAdditions = R"sql(
CREATE TABLE IF NOT EXISTS audit_log(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    route TEXT NOT NULL,
    record_id INTEGER,
    created_at TEXT NOT NULL);

CREATE INDEX IF NOT EXISTS absence_alerts_by_student_day
    ON absence_alerts(student_id, attendance_date);
)sql";

// Answers whether the table has the column, by counting the rows that describe it: 1 when it is
// there, 0 when it is not. A table that does not exist also gives 0 and raises no error, so a
// false answer alone does not prove that the table is there to be altered.
bool hasColumn(Database& db, const char* table, const char* column) {
    return db.integer("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?", table, column) >
           0;
}

} // namespace

// For an empty database only: the main tables are created without IF NOT EXISTS, so a second run
// fails at the first of them. It opens no transaction of its own, so a caller that wants all or
// nothing must provide one. A column added to kSchema reaches new databases only; existing ones
// need a matching step in upgradeSchema.
void createSchema(Database& db) {
    // Records that must outlive a student or a member of staff, such as payments and transfer
    // certificates, keep the name as text and have their reference set to NULL on deletion, while
    // attendance records go with the student. SQLite follows these rules only on connections where
    // foreign keys are switched on. The CHECK on leaves wants exactly one owner: with user_id 4
    // and no student it compares 0 with 1 and passes; with neither it compares 1 with 1 and the
    // row is refused.
    db.exec(kSchema);
    // Must follow kSchema, since the index here is built on absence_alerts, which has to exist
    // first.
    db.exec(kAdditions);
}

// Brings an existing database up to date without touching what it already has. Each step tests for
// its own column, so databases of different ages each get just the steps they need. It expects
// auth_tokens and absence_alerts to exist, because ALTER TABLE fails on a missing table.
void upgradeSchema(Database& db) {
    // SQLite's schema changes are transactional, so one transaction can hold them together with
    // the data they fill in. An upgrade that stops halfway is not committed, and the next run
    // finds the old columns and starts over.
    Transaction transaction(db);
    // The test is needed because SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a column
    // that is already there. Tokens already stored get NULL, so readers must accept a token
    // without a time of last use.
    if (!hasColumn(db, "auth_tokens", "last_used_at"))
        db.exec("ALTER TABLE auth_tokens ADD COLUMN last_used_at TEXT");
    // The dates are filled in only in the run that adds the column. Once the column exists, this
    // block is skipped, and later runs do not overwrite dates stored since.
    if (!hasColumn(db, "absence_alerts", "attendance_date")) {
        // Each old alert takes the date of its register: one with register_id 12 gets the
        // attendance_date of register 12. Inside the subquery the bare attendance_date means the
        // register's column, as the inner table is searched first. An alert whose register was
        // deleted has a NULL register_id, matches nothing and keeps a NULL date.
        db.exec("ALTER TABLE absence_alerts ADD COLUMN attendance_date TEXT;"
                "UPDATE absence_alerts SET attendance_date = (SELECT attendance_date"
                " FROM attendance_registers g WHERE g.id = absence_alerts.register_id)");
    }
    // Has to come after the column steps: the index covers absence_alerts.attendance_date, and on
    // an older database creating it before that column exists would fail. IF NOT EXISTS lets it
    // run at each upgrade, but it also means that a changed definition under the same name would
    // not reach databases that already have it.
    db.exec(kAdditions);
    // Reached only when every step has succeeded; an exception before it leaves the upgrade
    // uncommitted.
    transaction.commit();
}

} // namespace devsvc
