/*
 * Passes one router through the registration function of each area in turn. A new area needs its
 * call here as well as its declaration in the header, or its handlers stay out of reach.
 */
#include "routes/routes.h"

namespace devsvc {

void registerAllRoutes(Router& router) {
    registerAuthRoutes(router);
    registerDashboardRoutes(router);
    registerAttendanceRoutes(router);
    registerAuditRoutes(router);
    registerStaffAttendanceRoutes(router);
    registerAcademicsRoutes(router);
    registerStudentRoutes(router);
    registerFeeRoutes(router);
    registerNoticeRoutes(router);
    registerStaffRoutes(router);
    registerFinanceRoutes(router);
    registerExamRoutes(router);
    registerLeaveRoutes(router);
    registerLibraryRoutes(router);
    registerSalaryRoutes(router);
    registerSettingsRoutes(router);
    registerBackupRoutes(router);
    registerRecycleBinRoutes(router);
    registerCertificateRoutes(router);
}

} // namespace devsvc
