// libFuzzer target for the record reader. Any input must either parse or throw NrbfError; a graph
// that parsed must survive the accessors the record mapping uses, and rewriting it must give a
// stream that reads back and rewrites to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"

using namespace Engine::Serialization;

namespace {

void Probe(const ValueView& v) {
    try {
        v.AsString();
    } catch (const NrbfError&) {
    }
    try {
        for (const DictionaryEntry& e : ReadDictionary(v)) {
            if (e.Key.IsClass()) ReadBoxedEnum(e.Key);
            e.Value.AsStringOrNull();
        }
    } catch (const NrbfError&) {
    }
    try {
        ReadList(v);
    } catch (const NrbfError&) {
    }
    try {
        ReadBoxedEnum(v);
    } catch (const NrbfError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectGraph graph;
    try {
        graph = NrbfReader::Read(std::span<const uint8_t>(data, size));
    } catch (const NrbfError&) {
        return 0;
    }
    const ValueView root = ValueView::Root(graph);
    Probe(root);
    if (root.IsClass()) {
        const ClassView c = root.AsClass();
        for (size_t i = 0; i < c.MemberCount(); ++i) Probe(c.Member(i));
        c.Find("DataBase+<DataFileName>k__BackingField");
    }
    const std::vector<uint8_t> rewritten = NrbfWriter::Write(graph);
    if (NrbfWriter::Write(NrbfReader::Read(rewritten)) != rewritten) std::abort();
    return 0;
}
