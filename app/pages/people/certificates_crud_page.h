#pragma once

// CertificatesCrudPage: the log of transfer certificates issued, and the issue dialog,
// prefilled from the first student. In issue mode the page has its own title and opens the
// dialog right after its first frame, while the log loads.

#include "kit/page/module_page.h"

namespace erp {

// The class a certificate names: "class_leaving", else "class_name", else "-".
QString certificateClass(const JsonValue& row);

class CertificatesCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CertificatesCrudPage)

public:
    CertificatesCrudPage(ErpApiService& service, bool issueMode, QWidget* parent = nullptr);

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    void _openIssueDialog();
};

} // namespace erp
