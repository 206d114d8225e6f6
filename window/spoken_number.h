#pragma once

class QString;

// The display's text as a screen reader's voice is to say it, in the words of
// the language installed for the window ("SpokenNumber" context): the minus,
// the decimal point and the exponent as words, the fraction's digits one by
// one, and a whole part too long to be said as one number digit by digit, so
// that the voice says every digit shown ("-1.5E-09": "minus 1 point 5 times
// ten to the power of minus 9"). A text that is not a number is said as it is.
QString spokenNumber(const QString& displayText);
