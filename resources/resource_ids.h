// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/plural.h"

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
inline constexpr int kCmdPlayersScreen = 62700;
inline constexpr int kCmdPlayersFullScreen = 62701; // a key of the players' screen itself
// The encoding packages are read in: found from the bytes, or one chosen.
inline constexpr int kCmdEncodingAuto = 62600;
inline constexpr int kCmdEncodingWindows1251 = 62601;
inline constexpr int kCmdEncodingUtf8 = 62602;
inline constexpr int kCmdEncodingUtf16Le = 62603;
inline constexpr int kCmdEncodingUtf16Be = 62604;
inline constexpr int kCmdEncodingKoi8R = 62605;
inline constexpr int kCmdEncodingCp866 = 62606;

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
inline constexpr int kIdcCountdown = 62750;
inline constexpr int kIdcTimeParts = 62751;
inline constexpr int kIdcPlayersAnswer = 62752;
inline constexpr int kIdcQuestionWord = 62640;
inline constexpr int kIdcAnswerWord = 62641;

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
inline constexpr int kIdsTitleWithPath = 61204;
inline constexpr int kIdsStepNextQuestion = 61205;
inline constexpr int kIdsStepAnswer = 61206;
inline constexpr int kIdsQuestionOf = 61207;
inline constexpr int kIdsQuestionsLoadedMany = 61208;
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
inline constexpr int kIdsQuestionsLoadedOne = 62100;
inline constexpr int kIdsQuestionsLoadedFew = 62101;
inline constexpr int kIdsNoQuestionsFound = 62102;
inline constexpr int kIdsCannotReopen = 62103;

// "Загружен 1 вопрос", "Загружено 2 вопроса", "Загружено 5 вопросов".
inline constexpr PluralIds kIdsQuestionsLoaded{kIdsQuestionsLoadedOne, kIdsQuestionsLoadedFew,
                                               kIdsQuestionsLoadedMany};

// The phases of a question's count, its parts and the countdown captions.
inline constexpr int kIdsPhaseDiscussion = 62500;
inline constexpr int kIdsPhaseTenSecondsLeft = 62501;
inline constexpr int kIdsPhaseWriteAnswers = 62502;
inline constexpr int kIdsPhaseTimeUp = 62503;
inline constexpr int kIdsDupletPart = 62504;
inline constexpr int kIdsBlitzPart = 62505;
inline constexpr int kIdsMainTimeLeft = 62506;
inline constexpr int kIdsExtraTimeLeft = 62507;
inline constexpr int kIdsPartTimeLeft = 62508;
inline constexpr int kIdsPartTimeElapsed = 62509;
// The frame title of a handout.
inline constexpr int kIdsHandoutTitle = 62510;
// The players' screen: its title and the heading over the question.
inline constexpr int kIdsPlayersTitle = 62702;
inline constexpr int kIdsPlayersQuestion = 62703;
inline constexpr int kIdsPlayersDuplet = 62704;
inline constexpr int kIdsPlayersBlitz = 62705;
inline constexpr int kIdsPlayersHeadingSeparator = 62706;

// The command line.
inline constexpr int kIdsCmdUsage = 62320;
inline constexpr int kIdsCmdDescription = 62321;
inline constexpr int kIdsCmdOptionsHeading = 62322;
inline constexpr int kIdsCmdArgumentsHeading = 62323;
inline constexpr int kIdsCmdFile = 62324;
inline constexpr int kIdsCmdFileHelp = 62325;
inline constexpr int kIdsCmdHelpHelp = 62326;
inline constexpr int kIdsCmdVersionHelp = 62327;
inline constexpr int kIdsCmdVersion = 62328;
inline constexpr int kIdsCmdUnknownOption = 62329;
inline constexpr int kIdsCmdTooManyFiles = 62330;
inline constexpr int kIdsCmdMoreHelp = 62331;
// A warning sound that could not be played: the message and its reasons.
inline constexpr int kIdsSoundFailed = 62400;
inline constexpr int kIdsSoundNoFileName = 62401;
inline constexpr int kIdsSoundFileMissing = 62402;
inline constexpr int kIdsSoundNotAFile = 62403;
inline constexpr int kIdsSoundUnreadable = 62404;
inline constexpr int kIdsSoundUnsupported = 62405;
inline constexpr int kIdsSoundNoDevice = 62406;
inline constexpr int kIdsSoundNoBackend = 62407;

// A package loaded, read in its encoding; reading a large one; the heading words.
inline constexpr int kIdsLoadedInEncoding = 62610;
inline constexpr int kIdsEncodingIndicator = 62611;
inline constexpr int kIdsReadingPackage = 62620;
inline constexpr int kIdsReadingCancel = 62621;
inline constexpr int kIdsQuestionWordEmpty = 62630;
inline constexpr int kIdsAnswerWordEmpty = 62631;

// Strings of the package loader.
inline constexpr int kIdsPackageIsFolder = 62000;
inline constexpr int kIdsPackageNotRegularFile = 62001;
inline constexpr int kIdsPackageTooLarge = 62002;
inline constexpr int kIdsPackageOutOfMemory = 62003;
inline constexpr int kIdsPackageChanged = 62004;
inline constexpr int kIdsPackageNotText = 62005;
inline constexpr int kIdsPackageAccessDenied = 62006;
inline constexpr int kIdsPackageOpenFailed = 62007;
inline constexpr int kIdsPackageReadFailed = 62008;
inline constexpr int kIdsFourSQuestion = 62010;
inline constexpr int kIdsFourSAnswer = 62011;
inline constexpr int kIdsFourSAccepted = 62012;
inline constexpr int kIdsFourSNotAccepted = 62013;
inline constexpr int kIdsFourSComment = 62014;
inline constexpr int kIdsFourSSource = 62015;
inline constexpr int kIdsFourSAuthor = 62016;
// The other forms of those labels that packages write.
inline constexpr int kIdsFieldAcceptedE = 62017;
inline constexpr int kIdsFieldNotAcceptedE = 62018;
inline constexpr int kIdsFieldComments = 62019;
inline constexpr int kIdsFieldSources = 62020;
inline constexpr int kIdsFieldSourceOrSources = 62021;
inline constexpr int kIdsFieldAuthors = 62022;
inline constexpr int kIdsFieldAuthorOrAuthors = 62023;
// Word documents and the question database's XML that cannot be taken, and the labels of
// the database's tournaments.
inline constexpr int kIdsWordOldFormat = 63000;
inline constexpr int kIdsDocumentEncrypted = 63001;
inline constexpr int kIdsZipBroken = 63002;
inline constexpr int kIdsZipNoDocument = 63003;
inline constexpr int kIdsZipEntryTooLarge = 63004;
inline constexpr int kIdsXmlMalformed = 63005;
inline constexpr int kIdsDocumentPartMalformed = 63006;
inline constexpr int kIdsXmlDoctype = 63007;
inline constexpr int kIdsXmlNotTournament = 63008;
inline constexpr int kIdsXmlTooDeep = 63009;
inline constexpr int kIdsZipNotZip = 63010;
inline constexpr int kIdsZipChecksum = 63011;
inline constexpr int kIdsZipUnknownMethod = 63012;
inline constexpr int kIdsZipCut = 63013;
inline constexpr int kIdsZipInconsistent = 63014;
inline constexpr int kIdsDatabaseTour = 63020;
inline constexpr int kIdsDatabaseTourNumber = 63021;
inline constexpr int kIdsDatabaseEditors = 63022;
// The reader's view: the panes' text size and font, full screen; their prompts share their
// numbers.
inline constexpr int kCmdZoomIn = 62410;
inline constexpr int kCmdZoomOut = 62411;
inline constexpr int kCmdZoomReset = 62412;
inline constexpr int kCmdPaneFont = 62413;
inline constexpr int kCmdFullScreen = 62414;
// The button of the page "Оповещения" that sets the three warnings as at a tournament.
inline constexpr int kIdcTournamentWarnings = 62415;
// What an empty sound box of that page stands for.
inline constexpr int kIdsBuiltInSignal = 62416;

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

// Finding one's way in a package: the recent packages, going to a question, the outline and
// the search; their prompts share their numbers.
inline constexpr int kCmdRecentPackage1 = 63600; // the ten recent packages: 63600 … 63609
inline constexpr int kRecentPackageCount = 10;
inline constexpr int kCmdRecentClear = 63610;
inline constexpr int kCmdGoToQuestion = 63611;
inline constexpr int kCmdViewOutline = 63612;
inline constexpr int kCmdFind = 63613;
inline constexpr int kCmdFindNext = 63614;
inline constexpr int kCmdFindPrevious = 63615;
inline constexpr int kIdsRecentItem = 63620;
inline constexpr int kIdsRecentMissing = 63621;
inline constexpr int kIdsGoToTitle = 63630;
inline constexpr int kIdsGoToPrompt = 63631;
inline constexpr int kIdsGoToNonsense = 63632;
inline constexpr int kIdsGoToNoTours = 63633;
inline constexpr int kIdsGoToNoTour = 63634;
inline constexpr int kIdsGoToNoQuestion = 63635;
inline constexpr int kIdsGoToNoQuestionInTour = 63636;
inline constexpr int kIdsOutlineTitle = 63640;
// A training's marks in the outline: taken, not taken, disputed, none yet; a question removed.
inline constexpr int kIdsOutlineMarkTaken = 63641;
inline constexpr int kIdsOutlineMarkNotTaken = 63642;
inline constexpr int kIdsOutlineMarkDisputed = 63643;
inline constexpr int kIdsOutlineMarkNone = 63644;
inline constexpr int kIdsOutlineMarkRemoved = 63645;
inline constexpr int kIdsFindLabel = 63650;
inline constexpr int kIdsFindHitQuestion = 63651;
inline constexpr int kIdsFindHitAnswer = 63652;
inline constexpr int kIdsFindHitComment = 63653;
inline constexpr int kIdsFindHitSources = 63654;
inline constexpr int kIdsFindNothing = 63655;
inline constexpr int kIdsFindSearching = 63656;
inline constexpr int kIdsFindStopped = 63657;
inline constexpr int kIdsFindHitOf = 63658;
inline constexpr int kIdsFindClose = 63659;
inline constexpr int kIdsFindList = 63661;
inline constexpr int kIdsFindListTip = 63662;
inline constexpr int kIdsDropSeveral = 63660;
// The page "Прочее": the package last open opens again at start.
inline constexpr int kIdcReopenLast = 63670;
// The training: the first team's name, the names of added teams, the score in the status bar,
// and the heads of the exported results.
inline constexpr int kIdsTrainingFirstTeam = 63100;
inline constexpr int kIdsTrainingTeamNumber = 63101;
inline constexpr int kIdsTrainingScoreOne = 63102;
inline constexpr int kIdsTrainingScoreLeader = 63103;
inline constexpr int kIdsTrainingScoreLeaders = 63104;
inline constexpr int kIdsTrainingScoreAllLevel = 63108;
inline constexpr int kIdsResultsTeam = 63105;
inline constexpr int kIdsResultsTaken = 63106;
inline constexpr int kIdsResultsTour = 63107;
// The training: teams, their marks and answers, the results and the trainings kept.
inline constexpr int kCmdTrainingTeams = 63200;
inline constexpr int kCmdMarkTeam1 = 63201; // up to kCmdMarkTeam1 + 8, teams 1-9
inline constexpr int kCmdMarkTeam9 = 63209;
inline constexpr int kCmdMarkTaken = 63210;    // «+», while there is one team
inline constexpr int kCmdMarkNotTaken = 63211; // «-», while there is one team
inline constexpr int kCmdMarkRemoved = 63212;  // the question «снят» for every team, or not
inline constexpr int kCmdConfirmProposals = 63213;
inline constexpr int kCmdTrainingResults = 63214;
inline constexpr int kCmdTrainingList = 63215;
inline constexpr int kCmdScoreboard = 63216;

inline constexpr int kIdsTeamsTitle = 63252;
inline constexpr int kIdsTeamsAdd = 63253;
inline constexpr int kIdsTeamsRename = 63254;
inline constexpr int kIdsTeamsRemove = 63255;
inline constexpr int kIdsTeamsUp = 63256;
inline constexpr int kIdsTeamsDown = 63257;
inline constexpr int kIdsTeamsRemoveAsk = 63259;
inline constexpr int kIdsTeamsClose = 63262;
inline constexpr int kIdsTeamAnswer = 63263;
inline constexpr int kIdsTeamAnswerDock = 63264;
inline constexpr int kIdsMarkNone = 63265;
inline constexpr int kIdsMarkTaken = 63266;
inline constexpr int kIdsMarkNotTaken = 63267;
inline constexpr int kIdsMarkDisputed = 63268;
inline constexpr int kIdsMarkRemoved = 63269;
inline constexpr int kIdsProposalSimilar = 63270;
inline constexpr int kIdsJudgeNotes = 63272;
inline constexpr int kIdsProposalsHint = 63273;
inline constexpr int kIdsScoreIndicator = 63277;
inline constexpr int kIdsResumeAsk = 63280;
inline constexpr int kIdsResumeAtIntroduction = 63281;
inline constexpr int kIdsMonthJanuary = 63283;
inline constexpr int kIdsMonthFebruary = 63284;
inline constexpr int kIdsMonthMarch = 63285;
inline constexpr int kIdsMonthApril = 63286;
inline constexpr int kIdsMonthMay = 63287;
inline constexpr int kIdsMonthJune = 63288;
inline constexpr int kIdsMonthJuly = 63289;
inline constexpr int kIdsMonthAugust = 63290;
inline constexpr int kIdsMonthSeptember = 63291;
inline constexpr int kIdsMonthOctober = 63292;
inline constexpr int kIdsMonthNovember = 63293;
inline constexpr int kIdsMonthDecember = 63294;
inline constexpr int kIdsYes = 63295;
inline constexpr int kIdsNo = 63296;
inline constexpr int kIdsHashFailed = 63297;
inline constexpr int kIdsResultsTitle = 63300;
inline constexpr int kIdsColumnPlace = 63303;
inline constexpr int kIdsRowTakes = 63305;
inline constexpr int kIdsTakesCell = 63306;
inline constexpr int kIdsExportCsv = 63307;
inline constexpr int kIdsExportRating = 63308;
inline constexpr int kIdsExportPdf = 63309;
inline constexpr int kIdsCsvFilter = 63310;
inline constexpr int kIdsRatingFilter = 63311;
inline constexpr int kIdsPdfFilter = 63312;
inline constexpr int kIdsExportFailed = 63313;
inline constexpr int kIdsExported = 63314;
inline constexpr int kIdsSheetTitle = 63315;
inline constexpr int kIdsSheetDate = 63316;
inline constexpr int kIdsListTitle = 63320;
inline constexpr int kIdsColumnDate = 63321;
inline constexpr int kIdsColumnPackage = 63322;
inline constexpr int kIdsColumnTeams = 63323;
inline constexpr int kIdsColumnScore = 63324;
inline constexpr int kIdsListContinue = 63325;
inline constexpr int kIdsListDelete = 63326;
inline constexpr int kIdsListExport = 63327;
inline constexpr int kIdsListDeleteAsk = 63328;
inline constexpr int kIdsListPackageMissing = 63329;
inline constexpr int kIdsListOtherPackage = 63330;
inline constexpr int kIdsListFinished = 63331;
inline constexpr int kIdsListAt = 63332;
inline constexpr int kIdsScoreboardTitle = 63340;
inline constexpr int kIdsScoreboardWaits = 63342;
inline constexpr int kIdsColumnMark = 63345;
// The trainings file: what opening it found, and a change that could not be written.
inline constexpr int kIdsTrainingsDamaged = 63400;
inline constexpr int kIdsTrainingsNewer = 63401;
inline constexpr int kIdsTrainingsDamagedKept = 63402;
inline constexpr int kIdsTrainingsBusy = 63403;
inline constexpr int kIdsTrainingsNotWritable = 63404;
inline constexpr int kIdsTrainingsNotWritten = 63405;
// Reasons the database gives beside those of the system.
inline constexpr int kIdsTrainingsReasonBusy = 63406;
inline constexpr int kIdsTrainingsReasonDatabase = 63407;
// Reading aloud: where the question stands.
inline constexpr int kIdsQuestionPlace = 63500;
inline constexpr int kIdsQuestionPlaceInTour = 63501;
// A package named on the command line that is not there.
inline constexpr int kIdsStartPackageMissing = 63502;
// The count: pausing it, the start of a duplet's or blitz's next part, and the shorter
// wordings of the line over the timer bar.
inline constexpr int kCmdTimerPause = 63510;
inline constexpr int kIdsTimerPaused = 63511;
inline constexpr int kIdsPausedText = 63512;
inline constexpr int kIdsStartNextPart = 63513;
inline constexpr int kIdsStartNextPartShort = 63514;
inline constexpr int kIdsMainSecondsPassedShort = 63520;
inline constexpr int kIdsMainSecondsLeftShort = 63521;
inline constexpr int kIdsWritingSecondsPassed = 63522;
inline constexpr int kIdsWritingSecondsLeft = 63523;
inline constexpr int kIdsWritingSecondsShort = 63524;
inline constexpr int kIdsPartSecondsShort = 63525;
inline constexpr int kIdsPartSecondsShortest = 63526;
inline constexpr int kIdsSecondsOnly = 63527;
// A picture the package names that is not beside it.
inline constexpr int kIdsPictureMissing = 63530;
// A presentation remote: a step on, a step back, the players' screen blanked and back.
inline constexpr int kCmdRemoteForward = 63540;
inline constexpr int kCmdRemoteBack = 63541;
inline constexpr int kCmdBlankPlayers = 63542;
inline constexpr int kIdcRemote = 63543;
// The end of the package, after its last answer.
inline constexpr int kIdsPackageEnded = 63550;

// The брейн-ринг: the match, its band, its page of «Параметры» and what they say.
inline constexpr int kCmdBrainRing = 63700;
inline constexpr int kCmdRingStart = 63701; // «Время»
inline constexpr int kCmdRingRight = 63702; // «Верно»
inline constexpr int kCmdRingWrong = 63703; // «Неверно»
inline constexpr int kIdsRingLead = 63710;
inline constexpr int kIdsRingTeamA = 63711;
inline constexpr int kIdsRingTeamB = 63712;
inline constexpr int kIdsRingFalseStart = 63713;
inline constexpr int kIdsRingAnswering = 63714;
inline constexpr int kIdsRingWinner = 63715;
inline constexpr int kIdsRingNotTaken = 63716;
inline constexpr int kIdsRingStake = 63717;
inline constexpr int kIdsRingTaken = 63718;
inline constexpr int kIdsRingReading = 63719;
inline constexpr int kIdsRingWaiting = 63720;
inline constexpr int kIdsRingButtonLive = 63721;
inline constexpr int kIdsRingButtonLocked = 63722;
inline constexpr int kIdsRingTimeUp = 63723;
inline constexpr int kIdsRingPressPrompt = 63725;
inline constexpr int kIdsRingKeyName = 63726;
inline constexpr int kIdsRingPadName = 63727;
inline constexpr int kIdsRingLeftShift = 63728;
inline constexpr int kIdsRingRightShift = 63729;
inline constexpr int kIdsRingNoButton = 63730;
inline constexpr int kIdsRingNoPads = 63731;
inline constexpr int kIdsRingSameButton = 63732;
inline constexpr int kIdsRingOtherTurn = 63733;
inline constexpr int kIdsRingRunning = 63734;
inline constexpr int kIdsRingFalseStartMark = 63735;
inline constexpr int kIdsRingStartCaption = 63736;
inline constexpr int kIdsRingRightCaption = 63737;
inline constexpr int kIdsRingWrongCaption = 63738;
inline constexpr int kLayoutRingPage = 63740;
inline constexpr int kIdcRingTarget = 63741;
inline constexpr int kIdcRingTargetSpin = 63742;
inline constexpr int kIdcRingTime = 63743;
inline constexpr int kIdcRingTimeSpin = 63744;
inline constexpr int kIdcRingRestOfTime = 63745;
inline constexpr int kIdcRingJackpot = 63746;
inline constexpr int kIdcRingFalseStarts = 63747;
inline constexpr int kIdcRingTeamA = 63748;
inline constexpr int kIdcRingTeamB = 63749;
inline constexpr int kIdcRingButtonA = 63750;
inline constexpr int kIdcRingButtonB = 63751;

} // namespace halvestine::ids
