/*
 * Lists issued transfer certificates in a table and issues new ones through a form dialog. The
 * constructor builds the button and the columns, then starts the page with initState, which
 * receives the dialog opener as a callback in issue mode. The button and that callback lead to the
 * same opener: it looks up the students, prefills the form from the first one, and hands the body
 * the form collects to the service. Rows for the table come through fetchRows, which picks the
 * list out of the service's answer.
 */
#include "pages/people/certificates_crud_page.h"

#include "kit/form/erp_date_field.h"
#include "kit/form/erp_form.h"
#include "kit/widgets/erp_buttons.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QDate>
#include <QPushButton>

namespace erp {

namespace {

// Row extraction of the answer (a plain function: GCC 12 rejects a braced list of string
// literals inside a coroutine).
JsonList certificateRows(const JsonValue& data) {
    // The keys are tried in the order given, so "certificates" wins when an answer carries both
    // lists.
    return rowsByFirstNonNullKey(data, {"certificates", "transfer_certificates"});
}

// The first student of the list, in the service's order; missing when there is none.
QCoro::Task<JsonValue> fetchFirstStudent(ErpApiService& api) {
    // The whole student list is fetched for the sake of one record. The emptiness test has to come
    // before front(), which is undefined on an empty list.
    const JsonList students = co_await api.fetchStudents();
    co_return students.empty() ? JsonValue() : students.front();
}

} // namespace

// Only an absent or null value moves the search on to the next key; an empty string counts as
// present and is returned. A row with "class_leaving" null and "class_name" "Class 8" gives "Class
// 8".
QString certificateClass(const JsonValue& row) {
    for (std::string_view key : {"class_leaving", "class_name"}) {
        if (!row[key].isAbsentOrNull())
            return row[key].textForm();
    }
    return QStringLiteral("-");
}

CertificatesCrudPage::CertificatesCrudPage(ErpApiService& service, bool issueMode, QWidget* parent)
    : ErpModulePage(
          service,
          {issueMode ? QStringLiteral("Issue Transfer Certificate")
                     : QStringLiteral("Certificate Logs"),
           QStringLiteral("Generate official Transfer Certificates and view issuance audit logs"),
           QStringLiteral("No transfer certificates issued yet.")},
          parent) {
    setObjectName(QStringLiteral("certificatesPage"));
    auto* issue =
        ErpButtons::teal(QStringLiteral("Issue Certificate"), QStringLiteral("workspace_premium"));
    issue->setObjectName(QStringLiteral("issueCertificateButton"));
    connect(issue, &QPushButton::clicked, this, [this] { _openIssueDialog(); });
    buildPage({issue}, {
                           ErpColumn::bold(QStringLiteral("TC Number"), "tc_number"),
                           ErpColumn::text(QStringLiteral("Student Name"), "student_name"),
                           ErpColumn::text(QStringLiteral("Admission #"), "admission_number"),
                           {QStringLiteral("Class Leaving"),
                            [](const JsonValue& row) {
                                return ErpCell::badge(ErpTone::Primary, certificateClass(row));
                            }},
                           ErpColumn::date(QStringLiteral("Issue Date"), "issue_date"),
                           ErpColumn::text(QStringLiteral("Reason"), "reason_for_leaving"),
                       });
    // initState is called here and not from the base constructor, because a virtual call made
    // there would not reach this class's fetchRows.
    if (issueMode)
        initState([this] { _openIssueDialog(); });
    else
        initState();
}

QCoro::Task<JsonList> CertificatesCrudPage::fetchRows() {
    co_return certificateRows(co_await service().fetchTransferCertificates());
}

void CertificatesCrudPage::_openIssueDialog() {
    // The lambdas below run after this function has returned. Capturing this reference by
    // reference binds them to the service object itself and not to the local name, so the service
    // has to outlive the dialog.
    ErpApiService& api = service();
    openFormAfter(
        [&api] { return fetchFirstStudent(api); },
        {QStringLiteral("Issue Transfer Certificate"), QStringLiteral("Issue Certificate"), 460},
        JsonValue(),
        [](ErpForm& form, const JsonValue& first) {
            // No chooser: the first student prefills, and the user overwrites for any other.
            auto* admission = form.text("admission_number", QStringLiteral("Admission Number *"),
                                        textOr(first["admission_number"]));
            auto* name = form.text("student_name", QStringLiteral("Student Full Name *"),
                                   textOr(first["full_name"]));
            // "Class 10" is the starting text when the first student has no class, or when there
            // is no student and the lookup gave an empty value.
            auto* leaving = form.text("class_leaving", QStringLiteral("Class Leaving *"),
                                      textOr(first["class_name"], QStringLiteral("Class 10")));
            auto* issued =
                form.date("issue_date", QStringLiteral("Issue Date *"), QDate::currentDate());
            auto* reason = form.text("reason_for_leaving", QStringLiteral("Reason for Leaving *"),
                                     QStringLiteral("Parent transfer / Higher studies"));
            form.addRow(admission);
            form.addRow(name);
            form.addPair(leaving, issued);
            form.addRow(reason);
        },
        [&api](JsonBody body) { return api.createTransferCertificate(std::move(body)); },
        ErpResultText::messageOr(QStringLiteral("Transfer certificate issued.")));
}

} // namespace erp
