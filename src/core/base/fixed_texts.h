#pragma once
// The program's fixed texts: the few messages and captions that do not come
// from the language table. They are shown exactly as written here, in every
// language, misspellings and odd spacing included ("PassWord Failure!",
// "rmCommChInfo_GridNextCol"): users, dealers and support staff know them by
// these very words. They must not be corrected, translated or reworded.
#include <string>

namespace tovel::fixed_text {

// A stored receive frequency that is not a number.
inline constexpr const char* kNotNumeric = "Not IsNumeric";

// The radio's password differs from the one typed.
inline constexpr const char* kPasswordFailure = "PassWord Failure!";

// The Initial Setup dialog: its captions and its two messages.
inline constexpr const char* kSetupCaption = "Initial Setup";
inline constexpr const char* kSetupPortLabel = "Com Port";
inline constexpr const char* kSetupOk = "&OK";
inline constexpr const char* kSetupCancel = "&Cancel";
inline constexpr const char* kCannotOpenPort = "Cannot Open Communication Port.";
inline constexpr const char* kCommunicationError = "Communication Error!";

// An unexpected failure inside a window procedure names the window and the
// procedure. The channel grid:
inline constexpr const char* kGridFormLoad = "frmCommChInfo_Form_Load";
inline constexpr const char* kGridFormUnload = "frmCommChInfo_Form_Unload";
inline constexpr const char* kGridInitShowGrid = "frmCommChInfo_InitShowGridError";
inline constexpr const char* kGridChangShowByLanguage = "frmCommChInfo_ChangShowByLanguage";
inline constexpr const char* kGridReShowGrid = "frmCommChInfo_reShowGrid";
inline constexpr const char* kGridFlexConcludeRx = "frmCommChInfo_FlexConcludeRx";
inline constexpr const char* kGridEnterGridEdit = "frmCommChInfo_EnterGridEdit";
inline constexpr const char* kGridSetShowEditData = "frmCommChInfo_SetShowEditData";
inline constexpr const char* kGridSetGridData = "frmCommChInfo_SetGridData";
inline constexpr const char* kGridNextLine = "frmCommChInfo_GridNextLine";
inline constexpr const char* kGridNextCol = "rmCommChInfo_GridNextCol";
inline constexpr const char* kGridTextKeyPress = "rmCommChInfo_Text1_KeyPress";
// "frmCommChInfo_Combo1_KeyPress" to "frmCommChInfo_Combo5_KeyPress".
inline std::string gridComboKeyPress(int combo) { return "frmCommChInfo_Combo" + std::to_string(combo) + "_KeyPress"; }

// The channel editor:
inline constexpr const char* kEditorFormLoad = "FrmCHInfoEdit_Form_Load";
inline constexpr const char* kEditorSetGridEditData = "FrmCHInfoEdit_SetGridEditData";
inline constexpr const char* kEditorCheck1Click = "FrmCHInfoEdit_Check1_Click";
inline constexpr const char* kEditorCombo2Click = "FrmCHInfoEdit_Combo2_Click";
inline constexpr const char* kEditorText1LostFocus = "FrmCHInfoEdit_Text1_LostFocus";

// The progress dialog of a radio transfer.
inline constexpr const char* kProgressChangShowByLanguage = "ProgressChangShowByLanguageError";
inline constexpr const char* kProgressJustSize = "ProgressjustSizeError";
inline constexpr const char* kProgressFormLoad = "ProgressForm_LoadError";
inline constexpr const char* kProgressSetValue = "SetProgressValueError";

}  // namespace tovel::fixed_text
