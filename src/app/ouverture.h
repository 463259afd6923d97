#pragma once

#include "app/application.h"
#include "core/files.h"
#include "core/inifile.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/feuilleops.h"

#include <memory>

namespace zolta {

// What opening a file reads before anything of the program changes: the workspace's plan
// sections and the base it links to (or the base opened alone). The base is read into a
// base of its own, installed once the open workspace is closed: stopping its read leaves
// the program as it was.
struct Application::Ouverture {
    explicit Ouverture(TextStore& textes) : lue(std::make_unique<BaseM>(textes)) {}
    ~Ouverture() {
        // A base read and never installed gives its notes back.
        if (lue)
            VideBaseM(*lue);
    }
    Ouverture(const Ouverture&) = delete;
    Ouverture& operator=(const Ouverture&) = delete;

    IniDocument plans;
    QString base;
    FileKind genre = FileKind::Missing;
    Chargement chargement = Chargement::Echec;
    std::unique_ptr<BaseM> lue;
};

} // namespace zolta
