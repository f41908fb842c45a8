// The error codes with their English message formats, in their fixed order.
#pragma once

namespace orv::rt {

// Lists each error code once with its English format, as a macro that applies X to every row. The
// enum below and the info array in runtime/error.cpp are both expanded from it, so they cannot
// differ in order or length. A row's position is the code's numeric value: errOK is 0,
// errOutOfMemory is 1. Each %s takes one text of the error record, text1 first, and a row has at
// most two because the record holds no more.
#define ORV_ERROR_CODES(X)                                                                           \
  X(errOK, "OK")                                                                                     \
  X(errOutOfMemory, "Out of memory")                                                                 \
  X(errUnexpectedItem, "Unexpected item")                                                            \
  X(errIdentifierExpected, "Variable identifier expected")                                           \
  X(errUndeclaredVariable, "Undeclared identifier \"%s\"")                                           \
  X(errVariableAlreadyDeclared, "Variable \"%s\" already declared")                                  \
  X(errAssignmentExpected, "= expected")                                                             \
  X(errClosingRoundExpected, ") expected")                                                           \
  X(errClosingCurlyExpected, "} expected")                                                           \
  X(errClosingSquareExpected, "] expected")                                                          \
  X(errEndExpected, "Unexpected end of program")                                                     \
  X(errUnexpectedIdentifier, "Unexpected identifier")                                                \
  X(errNumberOutOfRange, "Number out of range")                                                      \
  X(errReturnOudsideFunction, "Return can be only in function")                                      \
  X(errQuotationMarksExpected, "\" expected")                                                        \
  X(errMaxIncludeDepthReached, "Maximal include depth reached - too many included files")            \
  X(errIncludeFileNameTooLong, "Include filename too long (did you forget closing \" ?)")            \
  X(errIncludeFileNotFound, "Include file not found")                                                \
  X(errFewArguments, "Too few arguments to function")                                                \
  X(errManyArguments, "Too many arguments to function")                                              \
  X(errNumberExpected, "Number expected")                                                            \
  X(errBoolExpected, "Boolean value expected")                                                       \
  X(errTableExpected, "Table expected")                                                              \
  X(errIndexingNonTable, "Trying to index non-table value (indexed value: %s)")                      \
  X(errIndexingNonTable2, "Trying to index non-table value (%s[%s])")                                \
  X(errFunctionCallToNonFunction, "Trying to call non-function")                                     \
  X(errComparisonDifferentTypes, "operator %s - the compared values must be the same type")          \
  X(errForNoniterableValue, "For cycle - noiterable value after 'in' (for ... in %s)")               \
  X(errDie, "Die")                                                                                   \
  X(errFileRead, "File read error")                                                                  \
  X(errFileNotFound, "File not found %s")                                                            \
  X(errInvalidFileFormat, "Invalid file format %s")                                                  \
  X(errStackOverflow, "Stack overflow - too deep recursion or too many values")                      \
  X(errDamagedTokenFile, "Damaged token file")

// The values run without gaps from errOK, 0, to errDamagedTokenFile, 33, which lets the
// interpreter's constructor walk the codes by casting an int. ErrorRecord::ok() depends on errOK
// being the value of a cleared record.
enum class ErrorCode {
#define ORV_ERROR_ENUM(name, english) name,
  ORV_ERROR_CODES(ORV_ERROR_ENUM)
#undef ORV_ERROR_ENUM
};

// Both pointers refer to string literals, so a copy owns nothing. The name is made from the
// enumerator by the preprocessor; renaming a code therefore also changes the key under which
// scripts supply its translations.
struct ErrorCodeInfo {
  const char* name;     // the code's name as scripts use it (SetLocStr, __LocStrs)
  const char* english;  // the English format
};

// The reference is to a static array and stays valid while the program runs. The index is not
// range checked, so the code must be one of the enumerators.
const ErrorCodeInfo& errorCodeInfo(ErrorCode code);
// Derived from the last enumerator: 33 + 1 = 34. A code appended to the list has to be named here
// instead, or the loop that stores the English formats would stop before it; one inserted earlier
// needs no change here.
inline constexpr int kErrorCodeCount = static_cast<int>(ErrorCode::errDamagedTokenFile) + 1;

}  // namespace orv::rt
