#include "bench_support.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace erp::bench {

QByteArray studentsAnswer(int count) {
    static const std::array<const char*, 12> first{"Aarav", "Vivaan", "Aditya", "Ananya",
                                                   "Diya",  "Ishaan", "Kavya",  "Riya",
                                                   "Arjun", "Saanvi", "Rohan",  "Meera"};
    static const std::array<const char*, 8> last{"Sharma", "Verma", "Iyer",  "Reddy",
                                                 "Nair",   "Gupta", "Singh", "Kulkarni"};
    static const std::array<const char*, 12> classes{"Nursery", "LKG", "UKG", "I",   "II",   "III",
                                                     "IV",      "V",   "VI",  "VII", "VIII", "IX"};
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::ordered_json row;
        const std::string name =
            std::string(first[i % first.size()]) + " " + last[(i / 3) % last.size()];
        row["id"] = 1000 + i;
        row["admission_number"] = "ADM-2026-" + std::to_string(10000 + i);
        row["first_name"] = first[i % first.size()];
        row["last_name"] = last[(i / 3) % last.size()];
        row["full_name"] = name;
        row["class_name"] = classes[i % classes.size()];
        row["section"] = std::string(1, static_cast<char>('A' + i % 3));
        row["roll_number"] = i % 60 + 1;
        row["gender"] = i % 2 ? "female" : "male";
        row["date_of_birth"] = "2014-0" + std::to_string(i % 9 + 1) + "-1" + std::to_string(i % 9);
        row["guardian_name"] = std::string("Mr. ") + last[(i / 3) % last.size()];
        row["guardian_phone"] = "98" + std::to_string(45000000 + i);
        row["address"] = std::to_string(i % 200 + 1) + ", MG Road, Bengaluru, Karnataka 560001";
        row["status"] = i % 17 ? "active" : "inactive";
        row["admission_date"] = "2025-06-0" + std::to_string(i % 9 + 1) + "T09:30:00.000000Z";
        row["created_at"] = "2025-06-01T09:30:00.000000Z";
        rows.push_back(std::move(row));
    }
    nlohmann::ordered_json answer;
    answer["data"] = std::move(rows);
    const std::string text = answer.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

} // namespace erp::bench
