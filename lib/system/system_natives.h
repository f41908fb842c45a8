// The natives of the system library; system_library.cpp registers them in their fixed order.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib::system {

using rt::Interpreter;

// Dates and the clock (dates.cpp).
int Time(Interpreter& interpreter);
int Date(Interpreter& interpreter);
int Now(Interpreter& interpreter);
int Today(Interpreter& interpreter);
int DateFormat(Interpreter& interpreter);
int TickCount(Interpreter& interpreter);

// Files and folders (files.cpp, text_files.cpp, links.cpp).
int FileName(Interpreter& interpreter);
int LoadText(Interpreter& interpreter);
int ScanDir(Interpreter& interpreter);
int ScanDirDeep(Interpreter& interpreter);
int GetAppDir(Interpreter& interpreter);
int GetDllDir(Interpreter& interpreter);
int IsMobileOS(Interpreter& interpreter);
int DocDir(Interpreter& interpreter);
int ResolveLink(Interpreter& interpreter);
int CopyFilePC2Device(Interpreter& interpreter);
int CopyFileDevice2PC(Interpreter& interpreter);

// Programs and the shell (shell.cpp).
int RunApp(Interpreter& interpreter);
int ShellExecute(Interpreter& interpreter);
int IBrowserPath(Interpreter& interpreter);
int IBrowser(Interpreter& interpreter);
int InstalledApplications(Interpreter& interpreter);

// Network transfers (network.cpp).
int FTPUpload(Interpreter& interpreter);
int FTPDownload(Interpreter& interpreter);
int HTTPDownload(Interpreter& interpreter);

// Encryption (encryption.cpp).
int Encrypt(Interpreter& interpreter);
int Decrypt(Interpreter& interpreter);

// Device services (device_services.cpp).
int SystemIdleTimerReset(Interpreter& interpreter);
int SetUserNotification(Interpreter& interpreter);
int ClearUserNotification(Interpreter& interpreter);
int Vibrate(Interpreter& interpreter);
int Call(Interpreter& interpreter);
int SendSMS(Interpreter& interpreter);

}  // namespace orv::lib::system
