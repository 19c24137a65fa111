#pragma once

// Every number by which the program refers to a command, control, layout, string or
// built-in text. Several controls share a number with a command (the band buttons) or
// with a control of another layout; each use has its own name.

namespace halvestine::ids {

// Commands.
inline constexpr int kCmdNextQuestion = 1000;
inline constexpr int kCmdAnswer = 1001;
inline constexpr int kCmdStep = 1003;
inline constexpr int kCmdTimerToggle = 1024;
inline constexpr int kCmdWordWrap = 32771;
inline constexpr int kCmdPreviousQuestion = 32773;
inline constexpr int kCmdDocumentation = 32778;
inline constexpr int kCmdOptions = 32779;
inline constexpr int kCmdTimerStart = 32781;
inline constexpr int kCmdTimerStop = 32782;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditPaste = 57637;
inline constexpr int kCmdEditUndo = 57643;
inline constexpr int kCmdAppAbout = 57664;
inline constexpr int kCmdAppExit = 57665;
inline constexpr int kCmdNextPane = 57680;
inline constexpr int kCmdPreviousPane = 57681;
inline constexpr int kCmdViewToolbar = 59392;
inline constexpr int kCmdViewStatusBar = 59393;

// Dialog results and their buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A control without a number of its own.
inline constexpr int kIdcStatic = -1;

// Controls of the About box (layout 100).
inline constexpr int kIdcVersion = 1004;

// Controls of the question band (layout 128) and the timer band (layout 103).
inline constexpr int kIdcStepButton = 1003;
inline constexpr int kIdcStatusText = 1005;
inline constexpr int kIdcTimerProgress = 1018;
inline constexpr int kIdcTimerButton = 1024;

// Controls of the page "Оповещения" (layout 134).
inline constexpr int kIdcNotification1 = 1007;
inline constexpr int kIdcTime1 = 1008;
inline constexpr int kIdcSpin1 = 1010;
inline constexpr int kIdcTime2 = 1011;
inline constexpr int kIdcSpin2 = 1012;
inline constexpr int kIdcNotification3 = 1013;
inline constexpr int kIdcTime3 = 1014;
inline constexpr int kIdcSpin3 = 1015;
inline constexpr int kIdcSound1 = 1016;
inline constexpr int kIdcBrowse1 = 1017;
inline constexpr int kIdcSound2 = 1018;
inline constexpr int kIdcBrowse2 = 1019;
inline constexpr int kIdcSound3 = 1020;
inline constexpr int kIdcMainTimeLabel = 1021;
inline constexpr int kIdcFirstWarningGroup = 1022;
inline constexpr int kIdcBrowse3 = 1023;
inline constexpr int kIdcNotification2 = 1026;

// Controls of the page "Прочее" (layout 135).
inline constexpr int kIdcAutoAnswer = 1025;
inline constexpr int kIdcSaveOnExit = 1027;

// Layouts, menu, accelerators, toolbar, bitmap and icon.
inline constexpr int kLayoutAbout = 100;
inline constexpr int kLayoutTimerBand = 103;
inline constexpr int kLayoutQuestionBand = 128;
inline constexpr int kLayoutNotifyPage = 134;
inline constexpr int kLayoutOtherPage = 135;
inline constexpr int kMainFrame = 128; // menu, accelerator table, toolbar, bitmap and icon

// Built-in texts.
inline constexpr int kTextReadme = 132;
inline constexpr int kTextUserGuide = 133;

// The version block.
inline constexpr int kVersionInfo = 1;

// The main window's one-second timer.
inline constexpr int kTimerQuestion = 101;
inline constexpr int kTimerPeriodMs = 1000;

// Strings.
inline constexpr int kIdsPackageFilter = 121;
inline constexpr int kIdsSoundFilter = 133;
inline constexpr int kIdsAppTitle = 57344;
inline constexpr int kIdsIdleMessage = 57345;
inline constexpr int kIdsIndicatorCaps = 59137;
inline constexpr int kIdsIndicatorNum = 59138;
inline constexpr int kIdsIndicatorScroll = 59139;
inline constexpr int kIdsSysSize = 61184;
inline constexpr int kIdsSysMove = 61185;
inline constexpr int kIdsSysMinimize = 61186;
inline constexpr int kIdsSysMaximize = 61187;
inline constexpr int kIdsSysNextWindow = 61188;
inline constexpr int kIdsSysPreviousWindow = 61189;
inline constexpr int kIdsSysClose = 61190;
inline constexpr int kIdsSysRestore = 61202;
inline constexpr int kIdsSysTaskList = 61203;
inline constexpr int kIdsTitleWithPath = 61204;
inline constexpr int kIdsStepNextQuestion = 61205;
inline constexpr int kIdsStepAnswer = 61206;
inline constexpr int kIdsQuestionOf = 61207;
inline constexpr int kIdsQuestionsLoaded = 61208;
inline constexpr int kIdsTimerStart = 61209;
inline constexpr int kIdsTimerStop = 61210;
inline constexpr int kIdsFirstWarningTooLate = 61211;
inline constexpr int kIdsSecondWarningTooEarly = 61212;
inline constexpr int kIdsMainTimeElapsed = 61213;
inline constexpr int kIdsExtraTimeElapsed = 61214;
inline constexpr int kIdsOptionsCaption = 61216;
inline constexpr int kIdsFailedToCreateDocument = 61700;
inline constexpr int kIdsEnterInteger = 61712;
inline constexpr int kIdsFileGenericError = 61729;

// A failed save of the settings file and its reasons.
inline constexpr int kIdsSettingsSaveFailed = 62200;
inline constexpr int kIdsSettingsNoFileName = 62201;
inline constexpr int kIdsSettingsNameNotWritable = 62202;
inline constexpr int kIdsSettingsValueNotWritable = 62203;
inline constexpr int kIdsSettingsNotAFile = 62204;
inline constexpr int kIdsSettingsReadOnly = 62205;
inline constexpr int kIdsSystemNoAccess = 62206;
inline constexpr int kIdsSystemReadOnlyFileSystem = 62207;
inline constexpr int kIdsSystemDiskFull = 62208;
inline constexpr int kIdsSystemNoFolder = 62209;
inline constexpr int kIdsSystemNotAFolder = 62210;
inline constexpr int kIdsSystemFileTooLarge = 62211;
inline constexpr int kIdsSystemInputOutput = 62212;
inline constexpr int kIdsSystemNameTooLong = 62213;
inline constexpr int kIdsSystemOther = 62214;

} // namespace halvestine::ids
