<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>DisplayLabel</name>
    <message numerus="yes">
        <source>%n digits</source>
        <comment>tooltip of a very long display</comment>
        <translation>
            <numerusform>%n cyfra</numerusform>
            <numerusform>%n cyfry</numerusform>
            <numerusform>%n cyfr</numerusform>
        </translation>
    </message>
    <message>
        <source>Display is %1</source>
        <comment>what a screen reader says for the display</comment>
        <translation>Wyświetlacz: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>S&amp;kopiuj</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Zaznacz &amp;wszystko</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>To nie jest cyfra</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>To nie jest liczba</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>Liczba jest za duża</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>Wynik jest za duży</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>Nie można dzielić przez zero</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>Liczba ujemna do potęgi ułamkowej</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Pierwiastek kwadratowy z liczby ujemnej</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>Tangens nie jest określony dla tego kąta</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>Silnia ujemnej liczby całkowitej nie jest określona</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>Funkcja gamma nie jest zainstalowana</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>wyczyść</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>sinus</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>równa się</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>zmiana znaku</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>kropka dziesiętna</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>wartość bezwzględna</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>silnia</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>usuń ostatnią cyfrę</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>reszta z dzielenia</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>razy</translation>
    </message>
    <message>
        <source>power</source>
        <translation>potęga</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>pierwiastek kwadratowy</translation>
    </message>
    <message>
        <source>square</source>
        <translation>kwadrat</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>pi</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>odwrotność</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>dzielone przez</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>tangens</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>cosinus</translation>
    </message>
    <message>
        <source>three</source>
        <translation>trzy</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dwa</translation>
    </message>
    <message>
        <source>one</source>
        <translation>jeden</translation>
    </message>
    <message>
        <source>six</source>
        <translation>sześć</translation>
    </message>
    <message>
        <source>five</source>
        <translation>pięć</translation>
    </message>
    <message>
        <source>four</source>
        <translation>cztery</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>siedem</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>osiem</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>dziewięć</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
</context>
<context>
    <name>SpokenNumber</name>
    <message>
        <source>minus %1</source>
        <comment>a negative number as said; %1 is the number without its sign</comment>
        <translation>minus %1</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <comment>a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, one by one; the word is the one this language&apos;s voice says for the decimal point</comment>
        <translation>%1 przecinek %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 razy dziesięć do potęgi %2</translation>
    </message>
</context>
</TS>
