// Writes the source that compiles one header's usage example:
//
//   header_example_source <header file> <include name> <source to write>
//
// The example is the code in the header's opening comment. As in Markdown, code is a block of
// lines indented by three spaces ("//   ") that follows an empty comment line ("//"); an
// indented line that goes on from a sentence or a list item is prose. Where each block goes is
// told in example_scope.h. #line directives point the compiler's messages at the header's own
// lines.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kCodeIndent = "//   ";

struct Block {
    int firstLine = 0;
    std::vector<std::string> lines;
};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isEmptyComment(std::string_view line) {
    return line.find_first_not_of(' ', 2) == std::string_view::npos;
}

// The code blocks of the comment that opens the header (after `#pragma once`).
std::vector<Block> exampleBlocks(std::istream& header) {
    std::vector<Block> blocks;
    bool inComment = false;
    bool afterEmpty = false;
    bool inBlock = false;
    int emptyInBlock = 0;
    std::string line;
    for (int number = 1; std::getline(header, line); ++number) {
        if (!startsWith(line, "//")) {
            if (inComment || !(line.empty() || line == "#pragma once"))
                break;
            continue;
        }
        inComment = true;
        if (isEmptyComment(line)) {
            emptyInBlock += inBlock ? 1 : 0;
            afterEmpty = true;
            continue;
        }
        const bool code = startsWith(line, kCodeIndent);
        if (code && !inBlock && afterEmpty) {
            blocks.push_back({number, {}});
            inBlock = true;
            emptyInBlock = 0;
        }
        if (code && inBlock) {
            blocks.back().lines.resize(blocks.back().lines.size() + emptyInBlock);
            emptyInBlock = 0;
            blocks.back().lines.push_back(line.substr(kCodeIndent.size()));
        } else {
            inBlock = false;
        }
        afterEmpty = false;
    }
    return blocks;
}

bool isDeclaration(const Block& block) {
    return startsWith(block.lines.front(), "class ") || startsWith(block.lines.front(), "struct ");
}

// The source, a line an entry; `back` puts the messages of what follows on its own lines again.
class Source {
public:
    explicit Source(std::string path)
        : path_(std::move(path)) {}

    void add(std::string line) { lines_.push_back(std::move(line)); }
    // The lines that follow are `file`'s from `line` on.
    void from(const std::string& file, int line) {
        add("#line " + std::to_string(line) + " \"" + file + "\"");
    }
    void back() { from(path_, int(lines_.size()) + 2); }
    bool write() const {
        std::ofstream out(path_);
        for (const std::string& line : lines_)
            out << line << '\n';
        return bool(out);
    }

private:
    std::string path_;
    std::vector<std::string> lines_;
};

// The blocks of the example, each where example_scope.h says it goes.
void addExample(Source& source, const std::string& header, const std::vector<Block>& blocks) {
    source.add("");
    source.add("#include \"example_scope.h\"");
    source.add("");
    source.add("namespace erp {");
    int step = 0;
    for (const Block& block : blocks) {
        source.add("");
        const bool declaration = isDeclaration(block);
        if (!declaration) {
            source.add("struct ExampleStep" + std::to_string(++step) + " : ExampleScope {");
            source.add("    QCoro::Task<> run() {");
            source.add("#include \"example_locals.inc\"");
            source.add("        {");
        }
        source.from(header, block.firstLine);
        for (const std::string& line : block.lines)
            source.add(line);
        source.back();
        if (!declaration) {
            source.add("        }");
            source.add("        co_return;");
            source.add("    }");
            source.add("};");
        }
    }
    source.add("");
    source.add("} // namespace erp");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: header_example_source <header file> <include name> <source>\n";
        return 2;
    }
    const std::string header = argv[1];
    std::ifstream in(header);
    if (!in) {
        std::cerr << "header_example_source: cannot read " << header << '\n';
        return 1;
    }
    const std::vector<Block> blocks = exampleBlocks(in);

    Source source(argv[3]);
    source.add(std::string("// The usage example of ") + argv[2] + ", compiled as written there.");
    source.add(std::string("#include \"") + argv[2] + "\"");
    if (blocks.empty())
        source.add("// It has none: the header alone is compiled.");
    else
        addExample(source, header, blocks);
    if (!source.write()) {
        std::cerr << "header_example_source: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
