// The plan sections of a workspace on any bytes: loading never fails, and after one load
// and save every further load and save gives the same bytes (no plan, icon or label
// changes or goes at the next opening).
#include "core/inifile.h"
#include "fuzzsupport.h"
#include "plans/etatplans.h"
#include "plans/planstorage.h"

using namespace zolta;

namespace {

// A folder that does not exist: pictures are not looked for beside the workspace.
const QString kWorkspace = QStringLiteral("/nonexistent-zolta-fuzz/w.zlt");

QByteArray loadAndSave(const QByteArray& bytes) {
    IniDocument doc = fuzz::documentOf(bytes);
    EtatPlans etat;
    const QString base = ChargePlans(etat, doc, kWorkspace);
    // Saved into the document it came from, as a save keeps the file's other sections.
    SauvePlans(etat, doc, kWorkspace, base);
    return doc.toBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray first =
        loadAndSave(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QByteArray second = loadAndSave(first);
    if (second != first)
        fuzz::fail("plans", first, second);
    return 0;
}
