// Build-time tool: converts a data table from its text form into the binary form the game loads by
// default, or dumps a binary table back to text. Usage in PrintUsage; exit 1 on bad data, 2 on misuse.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "framework/datatable/TableConversion.h"
#include "game/data/DataRowTypes.h"

namespace {

// Runs one conversion per call: the command and argument count choose the direction, the table
// name selects a schema, and the whole input file is converted in memory before anything is
// written. The schema drives both directions, so text and binary share one description of the
// columns. Bad arguments, an unknown table, unreadable input and failed conversion all return
// before the target is touched.
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: tablegen convert <table> <in.txt> <out.bytes>\n"
                 "       tablegen dump <table> <in.bytes> [<out.txt>]\n"
                 "<table> is a table name such as SkinInfo.\n");
}

// An empty file gives an empty string, not nullopt, so it still reaches the converter. Binary mode
// keeps the bytes as they are, which the binary tables need.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

// Written beside the target and renamed over it, so that an interrupted build leaves no half file.
bool WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The suffix is added to the full name, so out.bytes becomes out.bytes.tmp in the same folder
    // and the rename stays on one file system.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Flushing here brings buffered write errors to light before the old target is replaced.
        // The enclosing block then closes the stream, since Windows can refuse to rename an open
        // file.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tablegen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        PrintUsage();
        return 2;
    }
    const std::string_view command = argv[1];
    const std::string_view tableName = argv[2];
    const std::filesystem::path input = argv[3];
    // Convert needs an output path, while dump may leave it out. A known command with the wrong
    // argument count is treated as misuse, just like an unknown one.
    const bool convert = command == "convert" && argc == 5;
    const bool dump = command == "dump" && (argc == 4 || argc == 5);
    if (!convert && !dump) {
        PrintUsage();
        return 2;
    }
    const qk::TableSchemaView* schema = qk::main::FindDataTableSchema(tableName);
    if (!schema) return Fail("'" + std::string(tableName) + "' is not one of the game's data tables");
    const std::optional<std::string> content = ReadFile(input);
    if (!content) return Fail("can not read " + input.string());

    std::string output;
    std::string error;
    const bool converted = convert ? qk::ConvertTextTableToBinary(*schema, *content, output, error)
                                   : qk::ConvertBinaryTableToText(*schema, *content, output, error);
    if (!converted) return Fail(input.string() + ": " + error);
    // Only dump gets here with four arguments, so binary output never goes to stdout.
    if (argc == 4) {
        std::fwrite(output.data(), 1, output.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const std::filesystem::path target = argv[4];
    return WriteFile(target, output) ? 0 : Fail("can not write " + target.string());
}
