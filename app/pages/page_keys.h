#pragma once

// The sidebar's keys: what the shell's catalogue files each page under and what a page names
// to lead elsewhere (the dashboard's shortcuts, the attendance reports link). Written here
// only.

namespace erp::page_key {

inline constexpr char kDashboard[] = "dashboard";
inline constexpr char kSessions[] = "sessions";
inline constexpr char kClasses[] = "classes";
inline constexpr char kSections[] = "sections";
inline constexpr char kSubjects[] = "subjects";
inline constexpr char kAttendance[] = "attendance";
inline constexpr char kStaffAttendance[] = "staff_attendance";
inline constexpr char kStudents[] = "students";
inline constexpr char kBulkIdCards[] = "bulk_id_cards";
inline constexpr char kIssueCertificate[] = "issue_certificate";
inline constexpr char kCertificateLogs[] = "certificate_logs";
inline constexpr char kAdmitCards[] = "admit_cards";
inline constexpr char kExaminations[] = "examinations";
inline constexpr char kStaffRoles[] = "staff_roles";
inline constexpr char kStaff[] = "staff";
inline constexpr char kFeeTypes[] = "fee_types";
inline constexpr char kSalaries[] = "salaries";
inline constexpr char kLeaveTypes[] = "leave_types";
inline constexpr char kLeaveBalance[] = "leave_balance";
inline constexpr char kLeaveApplication[] = "leave_application";
inline constexpr char kLibrary[] = "library";
inline constexpr char kFinance[] = "finance";
inline constexpr char kWallets[] = "wallets";
inline constexpr char kReportsGroup[] = "reports_group";
inline constexpr char kReportsStudents[] = "reports_students";
inline constexpr char kReportsAttendance[] = "reports_attendance";
inline constexpr char kReportsFees[] = "reports_fees";
inline constexpr char kNoticesGroup[] = "notices_group";
inline constexpr char kNoticesCreate[] = "notices_create";
inline constexpr char kNotices[] = "notices";
inline constexpr char kBackupGroup[] = "backup_group";
inline constexpr char kRecycleBin[] = "recycle_bin";
inline constexpr char kBackup[] = "backup";
inline constexpr char kSettings[] = "settings";
// Below the list: opens the school's public web page, not a page of the program.
inline constexpr char kPublicWebsite[] = "public_website";

} // namespace erp::page_key
