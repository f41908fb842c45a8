// The system library: dates, files, shell, network, encryption and device services.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib::system {

using rt::Interpreter;

void registerSystemLibrary(Interpreter& interpreter);

// Each group registers its functions in their listed order.
void registerDates(Interpreter& interpreter);           // Time, Date, Now, Today, DateFormat, TickCount
void registerFiles(Interpreter& interpreter);           // FromFile, ToFile, FileName, LoadText, ScanDir,
                                                        // ScanDirDeep, GetAppDir, GetDllDir, IsMobileOS,
                                                        // DocDir, ResolveLink, CopyFilePC2Device,
                                                        // CopyFileDevice2PC
void registerFileDialogs(Interpreter& interpreter);     // OpenFileBox, SaveFileBox
void registerFileIcons(Interpreter& interpreter);       // GetFileInfo, FileIcon
void registerShell(Interpreter& interpreter);           // RunApp, ShellExecute, IBrowserPath, IBrowser,
                                                        // InstalledApplications
void registerNetwork(Interpreter& interpreter);         // FTPUpload, FTPDownload, HTTPDownload
void registerEncryption(Interpreter& interpreter);      // Encrypt, Decrypt
void registerDeviceServices(Interpreter& interpreter);  // SystemIdleTimerReset, SetUserNotification,
                                                        // ClearUserNotification, Vibrate, Call, SendSMS
void registerSounds(Interpreter& interpreter);          // Beep, PlaySound

}  // namespace orv::lib::system
