// Numbers from the text values of the catalogue and the saves, where every value is a string:
// integers by the atoi rule (leading digits, the rest ignored, empty text is 0), decimals by the
// strtod rule, booleans as non-zero integers. Outside input may hold anything, so values beyond
// the range of the result are limited to it and a decimal that is not a number reads as 0.
#pragma once

#include <string>

int textToInt(const std::string& text);
float textToFloat(const std::string& text);
double textToDouble(const std::string& text);
bool textToBool(const std::string& text);
// A decimal cut toward zero to a whole number, limited to the int range; NaN gives 0.
int toWholeNumber(double value);
