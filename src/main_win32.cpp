// The Windows entry point: builds the adapters, runs start-up and then the
// message loop until the program's last window is gone.
#include "about/about_window.h"
#include "about/about_window_win32.h"
#include "update/first_start.h"
#include "update/release_age_reminder.h"
#include "update/update_check.h"
#include "update/update_settings.h"
#include "editor/hotkey_editor.h"
#include "editor/hotkey_editor_win32.h"
#include "effects/center_form.h"
#include "host/host_window.h"
#include "host/host_window_win32.h"
#include "program/process_values.h"
#include "program/startup.h"
#include "launcher/address_launcher.h"
#include "platform/win32/windowing/message_dispatch.h"
#include "platform/win32/services/win32_clipboard.h"
#include "platform/win32/services/win32_clock.h"
#include "platform/win32/services/win32_elevation.h"
#include "platform/win32/services/win32_file_system.h"
#include "platform/win32/services/win32_file_times.h"
#include "platform/win32/services/win32_global_atoms.h"
#include "platform/win32/services/win32_locale_format.h"
#include "platform/win32/services/win32_message_boxes.h"
#include "platform/win32/services/win32_modal_loop.h"
#include "platform/win32/services/win32_process_control.h"
#include "platform/win32/services/win32_profile.h"
#include "platform/win32/services/win32_prompt_owner.h"
#include "platform/win32/services/win32_program_file.h"
#include "platform/win32/services/win32_running_program.h"
#include "platform/win32/services/win32_screen.h"
#include "platform/win32/services/win32_shell.h"
#include "platform/win32/services/win32_single_instance.h"
#include "platform/win32/services/win32_sound_player.h"
#include "platform/win32/services/win32_special_folders.h"
#include "platform/win32/services/win32_text_files.h"
#include "platform/win32/services/win32_ui_thread.h"
#include "platform/win32/windowing/window_base.h"
#include "platform/win32/toolkit/com_apartment.h"
#include "platform/win32/toolkit/windows_api.h"

namespace {

// The program ends at once on the host's exit path, or by itself once none
// of its windows is left. That is checked between messages, never when a
// window goes: within one handler a window may go while another comes (the
// host is unloaded while the hotkey editor is up), and a host window that
// could not be made at start-up leaves nothing to wait for.
int RunMessageLoop() {
  MSG message;
  while (hoplark::platform::win32::WindowBase::anyTopLevelWindowLeft() &&
         GetMessageW(&message, nullptr, 0, 0) > 0) {
    hoplark::platform::win32::DispatchWithDialogKeys(message);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Libraries load from the system folder only, never from the current one.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const hoplark::platform::win32::ComApartment com;

  using namespace hoplark;
  platform::win32::Win32RunningProgram program;
  platform::win32::Win32SingleInstance singleInstance;
  platform::win32::Win32SpecialFolders specialFolders;
  platform::win32::Win32FileSystem fileSystem;
  platform::win32::Win32Profile profile;
  platform::win32::Win32GlobalAtoms atoms;
  platform::win32::Win32MessageBoxes messageBoxes;
  platform::win32::Win32ProcessControl processControl;
  platform::win32::Win32MessagePump pump;
  platform::win32::Win32Sleeper sleeper;
  platform::win32::Win32Clipboard clipboard;
  platform::win32::Win32Shell shell;
  platform::win32::Win32Screen screen;
  platform::win32::Win32SoundPlayer sound;
  platform::win32::Win32ModalLoop modalLoop;
  platform::win32::Win32Clock clock;
  platform::win32::Win32FileTimes fileTimes;
  platform::win32::Win32LocaleFormat localeFormat;
  platform::win32::Win32TextFiles textFiles;
  platform::win32::Win32TextFiles dataFolderTextFiles(platform::win32::Win32TextFiles::Place::HeldFolder);
  platform::win32::Win32ProgramFile programFile;
  platform::win32::Win32Elevation elevation;
  platform::win32::Win32PromptOwner promptOwner;

  launcher::AddressLauncher launcher(clipboard, shell, messageBoxes);
  host::ProcessValues values;

  // The host is made after the windows and checks that reach it (the
  // editor loads it, the update check unloads it): they find it here.
  host::HostWindow* hostWindow = nullptr;

  // The check's questions belong to the About window while it is open, so
  // that it takes no clicks (a second check, its closing) meanwhile.
  about::AboutWindowWin32 aboutView(modalLoop);
  // Before the About window and the host exist, the release-age reminder's
  // window made for its prompts owns them.
  platform::win32::Win32MessageBoxes checkMessageBoxes(
      [&aboutView, &promptOwner] { return aboutView.handle() ? aboutView.handle() : promptOwner.handle(); });
  platform::win32::Win32MessageBoxes reminderMessageBoxes([&promptOwner] { return promptOwner.handle(); });
  update::UpdateCheck updateCheck({textFiles, fileSystem, clock, shell, checkMessageBoxes, processControl}, values,
                                 update::BuiltInUpdateSettings(), [&hostWindow] {
                                   if (hostWindow) hostWindow->unloadBeforeProgramEnds();
                                 });
  update::ReleaseAgeReminder reminder({programFile, fileTimes, clock, localeFormat, reminderMessageBoxes}, values,
                                     updateCheck);
  about::AboutWindow frmAbout(
      aboutView, values, [&screen, &aboutView](about::AboutWindowView&) { effects::CenterForm(screen, aboutView); },
      [&updateCheck] { updateCheck.CheckForUpdates(); });
  aboutView.attach(frmAbout);

  editor::HotkeyEditorWin32 editorView;
  platform::win32::Win32MessageBoxes editorMessageBoxes([&editorView] { return editorView.handle(); });
  editor::HotkeyEditor frmHotKey({editorView, profile, editorMessageBoxes, {screen, fileSystem, sound, pump}},
                                 values, [&hostWindow] {
                                   if (hostWindow) hostWindow->load();
                                 });
  editorView.attach(frmHotKey);

  host::HostCommands hostCommands;
  hostCommands.showAboutModal = [&frmAbout] { frmAbout.showModal(); };
  hostCommands.checkForUpdates = [&updateCheck] { updateCheck.CheckForUpdates(); };
  hostCommands.showHotkeyEditor = [&frmHotKey] { frmHotKey.show(); };
  hostCommands.bringAboutForward = [&frmAbout] { frmAbout.bringToForeground(); };

  host::HostWindowWin32 hostView;
  host::HostWindow frmMain({hostView, profile, atoms, messageBoxes, processControl, pump, sleeper}, launcher,
                           values, hostCommands);
  hostWindow = &frmMain;
  hostView.attach(frmMain);

  host::StartupSteps startupSteps;
  startupSteps.showHotkeyEditorModal = [&frmHotKey, &editorView, &modalLoop] {
    frmHotKey.show();
    // An editor whose window could not be made counts as cancelled.
    modalLoop.runUntil([&] { return !frmHotKey.isLoaded() || !editorView.handle(); });
    frmHotKey.unload();
  };
  startupSteps.remindOfReleaseAge = [&] {
    update::RunReleaseAgeReminderOnFirstStart({fileSystem, dataFolderTextFiles, clock, promptOwner}, values, reminder);
  };
  startupSteps.prepareSplash = [&frmAbout] { frmAbout.prepareSplash(); };
  startupSteps.showSplash = [&frmAbout] { frmAbout.showModeless(); };
  startupSteps.closeSplash = [&frmAbout] { frmAbout.unload(); };

  host::Startup startup({program, singleInstance, specialFolders, fileSystem, pump, sleeper, elevation, messageBoxes},
                        values, frmMain, startupSteps);
  // Before start-up: the release-age reminder's update check may start the
  // updater elevated, and the consent prompt needs an owner window: the
  // host's, or before the host exists the one made for the reminder.
  shell.setHostWindow(
      [&hostView, &promptOwner] { return hostView.handle() ? hostView.handle() : promptOwner.handle(); });
  if (!startup.Main()) return 0;
  return RunMessageLoop();
}
