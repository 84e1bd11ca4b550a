/*
 * Supplies one believable school dashboard as JSON, which tests can change field by field before
 * use. The same data can go two ways: dashboardAnswer wraps it into the bytes a fake server
 * returns, while payloadFrom parses it straight into the page's payload with no request made.
 * Tests assert on these exact figures, so a number changed here also needs its expectations
 * changed there.
 */
#pragma once

#include "models/erp_models.h"
#include "models/json_value.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

// A school's dashboard answer as the service sends it ("data" of GET /school/dashboard).
inline nlohmann::ordered_json realisticDashboardData() {
    using nlohmann::ordered_json;
    ordered_json data;
    data["school"] = {{"id", 7},
                      {"name", "Green Valley Public School"},
                      {"slug", "green-valley"},
                      {"code", "GVPS"}};
    // The rate differs slightly from what the counts give: 1154 of 1248 is 92.47, which would
    // round to 92%, while 92.5 rounds to 93%. That gap shows which of the two a page displays.
    data["stats"] = {{"total_students", 1248},
                     {"total_staff", 86},
                     {"total_classes", 14},
                     {"total_sections", 38},
                     {"month_collections", 1234567.4},
                     {"fees_pending", 412300},
                     {"attendance_rate", 92.5},
                     {"attendance_present", 1154},
                     {"attendance_absent", 94},
                     {"attendance_total", 1248},
                     {"attendance_marked", true}};
    data["class_strength"] = ordered_json::array();
    const std::pair<const char*, int> classes[] = {
        {"Nursery", 62}, {"LKG", 71},      {"UKG", 68},      {"Class 1", 96}, {"Class 2", 102},
        {"Class 3", 94}, {"Class 4", 110}, {"Class 5", 105}, {"Class 6", 99}, {"Class 7", 88},
    };
    for (const auto& [label, count] : classes)
        data["class_strength"].push_back({{"label", label},
                                          {"full_name", std::string(label) + " (All Sections)"},
                                          {"count", count}});
    // Five notices, newest first: one more than the four rows the dashboard shows.
    data["recent_notices"] = ordered_json::array({
        {{"id", 41},
         {"title", "Annual Sports Day on 14 February"},
         {"content", "All students report by 8:00 AM in their house colours. Parents are welcome."},
         {"publish_date", "2026-02-02"}},
        {{"id", 40},
         {"title", "Parent-Teacher Meeting"},
         {"content", "PTM for classes 6 to 10 on Saturday, 10:00 AM to 1:00 PM."},
         {"publish_date", "2026-01-28"}},
        {{"id", 39},
         {"title", "Winter uniform from Monday"},
         {"content", "Blazers and sweaters are part of the uniform from 1 December."},
         {"publish_date", "2026-01-20"}},
        {{"id", 38},
         {"title", "Fee deadline extended"},
         {"content", "The last day for the third-quarter fees is now 31 January."},
         {"publish_date", "2026-01-15"}},
        {{"id", 37},
         {"title", "Science exhibition"},
         {"content", "Projects are due with class teachers."},
         {"publish_date", "2026-01-10"}},
    });
    data["academic_sessions"] = ordered_json::array({
        {{"id", 3}, {"name", "2024-25"}, {"is_current", false}},
        {{"id", 4}, {"name", "2025-26"}, {"is_current", true}},
    });
    return data;
}

// The inner braces form one key/value pair, so the library builds an object with the single key
// "data", not an array.
inline QByteArray dashboardAnswer(const nlohmann::ordered_json& data) {
    return QByteArray::fromStdString(nlohmann::ordered_json{{"data", data}}.dump());
}

// Expects the inner object, without the "data" wrapper that dashboardAnswer adds.
inline erp::DashboardPayload payloadFrom(const nlohmann::ordered_json& data) {
    return erp::DashboardPayload::fromJson(erp::JsonValue::fromOrdered(data));
}
