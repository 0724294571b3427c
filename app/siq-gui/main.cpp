// siq-gui [--kind KIND] [WORKSPACE]: the component on the desktop. Opens the application folder
// WORKSPACE (made as a demo workspace when it has no database yet; default /tmp/siq-demo) on the
// database its siq.conf names in Database= (else its shop.db), sets the caller context as any
// host does and calls Show through the component's ProgID. KIND is the kind of document the
// register lists (strInvoiceType: Q, RA, RB, CA, CR); without it the person chooses in a small
// window, and chooses again each time the register closes.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "demo/demo_database.h"
#include "entry/component.h"
#include "kind_chooser.h"
#include "platform/ado/connection.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/ui_host.h"
#include "platform/forms_qt/desktop.h"
#include "procedures/shop_procedures.h"
#include "script_defaults.h"
#include "suite/install_components.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgId = "q7tx2045.clsSIQuotation";

int run(const std::string& folder, std::string kind) {
    siq::forms_qt::Desktop desktop;  // first: without a display there is nothing to do
    siq::setAppFolder(folder);
    ::setenv("SIQ_APP_DIR", folder.c_str(), 1);
    // a workspace made with `siq init-demo DIR --db URL` names its server database in siq.conf
    const std::string server = siq::componentSetting("Database");
    if (server.empty() && !fs::exists(fs::path(folder) / "shop.db")) {
        std::cout << "siq-gui: making a demo workspace in " << folder << "\n";
        siq::demo::createWorkspace(folder);
    }
    siq::registerShopProcedures();
    siq::suite::installSuiteComponents();
    siq::entry::initialiseComponent();

    siq::forms::HostScope scope(desktop.host());
    auto connection = std::make_shared<siq::ado::Connection>();
    connection->Open(server.empty() ? "sqlite:" + (fs::path(folder) / "shop.db").string() : server);
    const bool choosing = kind.empty();
    int status = 0;
    while (true) {
        if (choosing) {
            auto chosen = siq::gui::chooseKind(kind.empty() ? "Q" : kind);
            if (!chosen) break;
            kind = *chosen;
        }
        auto component = siq::CreateObject(kProgId);
        // The demo shop's caller context: shop, user, company, financial year, interface,
        // today, the key configured in the workspace's siq.conf; then the kind, before Show.
        siq::script::applyWorkspaceDefaults(*component, connection);
        component->put("strInvoiceType", siq::Variant(kind));
        component->callv("Show");
        status = desktop.exec();
        siq::forms::unloadAll();
        if (!choosing || status != 0) break;
    }
    connection->Close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string kind, folderArg;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--kind" && i + 1 < argc) {
            kind = argv[++i];
            usage = usage || !siq::gui::knownKind(kind);
        } else if (!arg.starts_with("-") && folderArg.empty()) {
            folderArg = arg;
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::cerr << "usage: siq-gui [--kind KIND] [WORKSPACE]\n  KIND:";
        for (const auto& k : siq::gui::documentKinds()) std::cerr << " " << k.code;
        std::cerr << "\n";
        return 2;
    }
    const std::string folder =
        fs::absolute(folderArg.empty() ? "/tmp/siq-demo" : folderArg).string();
    try {
        return run(folder, kind);
    } catch (const siq::AutomationError& e) {
        std::cerr << "siq-gui: " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "siq-gui: " << e.what() << "\n";
    }
    return 1;
}
