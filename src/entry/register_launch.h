#pragma once
// The screens Show starts, reached through the forms layer by name.
namespace siq::entry {

// Makes every screen of the component creatable by name.
void registerScreens();
// The thread's register, created when it is not loaded, shown modally; returns when it closes.
void showRegisterModal();

}  // namespace siq::entry
