" Vim syntax file for Orvane scripts (.ovc).
" Install: copy syntax/ and ftdetect/ into ~/.vim (or a package's start folder).
if exists("b:current_syntax")
  finish
endif

syn keyword orvaneConditional if elseif else
syn keyword orvaneRepeat while for in
syn keyword orvaneKeyword end return
syn keyword orvaneStorage var function
syn keyword orvaneInclude include
syn keyword orvaneOperator and or
syn keyword orvaneBoolean true false
syn keyword orvaneNull null
syn keyword orvaneSpecial this parent

syn match orvaneFunctionName "\%(\<function\s\+\)\@<=\a\w*"
syn match orvaneNumber "\<\d\+\%(\.\d*\)\=\%([eE][+-]\=\d\+\)\="
syn match orvaneClass "\<T\u\w*\>"
syn keyword orvaneClass File FileStream
syn match orvaneEnvironment "\<g\u\w*\>"
syn keyword orvaneLibrary Abs AddIcoToExe AsStr Call Char ClearUserNotification CompileLex CopyFileDevice2PC CopyFilePC2Device Count Date DateFormat Decrypt Die DocDir Encrypt Eval FTPDownload FTPUpload FileIcon FileName FromFile GCEnabled GetAppDir GetDllDir GetFileInfo HTTPDownload IBrowser IBrowserPath InstalledApplications Int IsMobileOS LoadText Lookup Max Min MkDir Mod MsgBox NewObjectsNum Not Now ResolveLink RunApp RunScript ScanDir ScanDirDeep SendSMS SetAppName SetUserNotification ShellExecute Sin Sum SystemIdleTimerReset TickCount Time ToFile Today ValType Vibrate

" Strings have no escapes and may run over lines.
syn region orvaneString start=+"+ end=+"+
syn region orvaneString start=+'+ end=+'+
syn match orvaneComment "#.*$" contains=@Spell
syn region orvaneComment start="/\*" end="\*/" contains=@Spell

hi def link orvaneConditional Conditional
hi def link orvaneRepeat Repeat
hi def link orvaneKeyword Keyword
hi def link orvaneStorage StorageClass
hi def link orvaneInclude Include
hi def link orvaneOperator Operator
hi def link orvaneBoolean Boolean
hi def link orvaneNull Constant
hi def link orvaneSpecial Special
hi def link orvaneFunctionName Function
hi def link orvaneNumber Number
hi def link orvaneClass Type
hi def link orvaneEnvironment Identifier
hi def link orvaneLibrary Function
hi def link orvaneString String
hi def link orvaneComment Comment

let b:current_syntax = "orvane"
