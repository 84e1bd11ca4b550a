/*
 * Holds three fixed pools of 32 names each: boys' names, girls' names and family names. Each
 * accessor returns a const reference to one list that is built on the first call and lasts until
 * the program ends, so callers can keep the reference and need not copy.
 */
#include "seed/names.h"

namespace devsvc {

const std::vector<std::string>& boyNames() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::vector<std::string> names{
        "Aarav",     "Vivaan", "Aditya",  "Vihaan", "Arjun",   "Sai",    "Reyansh", "Ayaan",
        "Krishna",   "Ishaan", "Shaurya", "Atharv", "Advik",   "Pranav", "Rohan",   "Kabir",
        "Dhruv",     "Aryan",  "Rudra",   "Nikhil", "Karthik", "Manav",  "Yash",    "Harsh",
        "Siddharth", "Rahul",  "Varun",   "Tejas",  "Omkar",   "Farhan", "Imran",   "Joseph"};
    return names;
}

const std::vector<std::string>& girlNames() {
    static const std::vector<std::string> names{
        "Saanvi",  "Aanya",  "Aadhya", "Diya",  "Ananya",  "Pari",  "Myra",   "Anika",
        "Navya",   "Kiara",  "Ira",    "Riya",  "Meera",   "Tara",  "Kavya",  "Ishita",
        "Nandini", "Pooja",  "Sneha",  "Aditi", "Lakshmi", "Divya", "Shreya", "Zara",
        "Fatima",  "Anjali", "Neha",   "Priya", "Mahi",    "Tanvi", "Avni",   "Mary"};
    return names;
}

const std::vector<std::string>& familyNames() {
    // A name's index is its place in the list, so inserting or reordering changes what a caller
    // picking by index gets.
    static const std::vector<std::string> names{
        "Sharma", "Verma",  "Iyer",   "Nair",      "Reddy",   "Patel",    "Gupta",  "Kulkarni",
        "Menon",  "Rao",    "Joshi",  "Desai",     "Mehta",   "Chopra",   "Bose",   "Das",
        "Khan",   "Singh",  "Pillai", "Naidu",     "Shetty",  "Banerjee", "Mishra", "Agarwal",
        "Hegde",  "Kapoor", "Saxena", "Fernandes", "D'Souza", "Ansari",   "Thomas", "Bhat"};
    return names;
}

} // namespace devsvc
