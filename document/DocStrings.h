// String ids of the document layer's own messages and texts.
#pragma once

enum DocStringId : int {
    kStrYes = 273,
    kStrNo = 274,
    kStrMaterialProperties = 13448,
    kStrOutput = 21728,
    kStrNoErrorsFound = 32994,
    kStrFileStatusFailed = 33008,
    kStrReadOnlyWarning = 33009,
    kStrFileInUse = 33064,
    kStrZeroLength = 33399,
    kStrNotValidFile = 33632,
    kStrNewerVersion = 33633,
    kStrPrintStart = 45030,
    kStrPrintEnd = 45031,
    kStrPrintAborted = 45032,
    // Framework texts of documents and templates.
    kStrFailedToOpenDoc = 61697,
    kStrFailedToCreateDoc = 61700,
    kStrUntitled = 61701,
    kStrInvalidPath = 61702,
    kStrReadAccess = 61703,
    kStrWriteAccess = 61704,
    kStrDiskFull = 61705,
    kStrInvalidFormat = 61706,
    kStrFailedToSaveDoc = 61707,
    kStrSaveTitle = 61708,
    kStrSaveCopyTitle = 61709,
    kStrSaveChanges = 61710,
    kStrFileError = 61711,
};
