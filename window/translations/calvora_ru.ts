<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DisplayLabel</name>
    <message numerus="yes">
        <source>%n digits</source>
        <comment>tooltip of a very long display</comment>
        <translation>
            <numerusform>%n цифра</numerusform>
            <numerusform>%n цифры</numerusform>
            <numerusform>%n цифр</numerusform>
        </translation>
    </message>
    <message>
        <source>Display is %1</source>
        <comment>what a screen reader says for the display</comment>
        <translation>Дисплей: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>Не цифра</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>Не число</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>Слишком большое число</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>Слишком большой результат</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>Делить на ноль нельзя</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>Отрицательное число в дробной степени</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Квадратный корень из отрицательного числа</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>Тангенс не определён для этого угла</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>Факториал отрицательного целого числа не определён</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>Гамма-функция не установлена</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>сброс</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>синус</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>равно</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>смена знака</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>десятичная точка</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>ноль</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>модуль</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>факториал</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>стереть</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>остаток</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>умножить на</translation>
    </message>
    <message>
        <source>power</source>
        <translation>степень</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>квадратный корень</translation>
    </message>
    <message>
        <source>square</source>
        <translation>квадрат</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>пи</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>обратное число</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>разделить на</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>тангенс</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>косинус</translation>
    </message>
    <message>
        <source>three</source>
        <translation>три</translation>
    </message>
    <message>
        <source>two</source>
        <translation>два</translation>
    </message>
    <message>
        <source>one</source>
        <translation>один</translation>
    </message>
    <message>
        <source>six</source>
        <translation>шесть</translation>
    </message>
    <message>
        <source>five</source>
        <translation>пять</translation>
    </message>
    <message>
        <source>four</source>
        <translation>четыре</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>семь</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>восемь</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>девять</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>плюс</translation>
    </message>
</context>
<context>
    <name>SpokenNumber</name>
    <message>
        <source>minus %1</source>
        <comment>a negative number as said; %1 is the number without its sign</comment>
        <translation>минус %1</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <comment>a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, one by one; the word is the one this language&apos;s voice says for the decimal point</comment>
        <translation>%1 запятая %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 умножить на десять в степени %2</translation>
    </message>
</context>
</TS>
