<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>DisplayLabel</name>
    <message numerus="yes">
        <source>%n digits</source>
        <comment>tooltip of a very long display</comment>
        <translation>
            <numerusform>%n dígito</numerusform>
            <numerusform>%n dígitos</numerusform>
        </translation>
    </message>
    <message>
        <source>Display is %1</source>
        <comment>what a screen reader says for the display</comment>
        <translation>Pantalla: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>No es un dígito</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>No es un número</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>El número es demasiado grande</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>El resultado es demasiado grande</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>No se puede dividir entre cero</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>Número negativo elevado a una potencia fraccionaria</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Raíz cuadrada de un número negativo</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>La tangente no está definida en este ángulo</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>El factorial de un entero negativo no está definido</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>La función gamma no está instalada</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>borrar</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>seno</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>igual</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>cambio de signo</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>punto decimal</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>cero</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>valor absoluto</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>factorial</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>retroceso</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>resto</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>por</translation>
    </message>
    <message>
        <source>power</source>
        <translation>potencia</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>raíz cuadrada</translation>
    </message>
    <message>
        <source>square</source>
        <translation>cuadrado</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>pi</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>inverso</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>dividido entre</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>tangente</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>coseno</translation>
    </message>
    <message>
        <source>three</source>
        <translation>tres</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dos</translation>
    </message>
    <message>
        <source>one</source>
        <translation>uno</translation>
    </message>
    <message>
        <source>six</source>
        <translation>seis</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinco</translation>
    </message>
    <message>
        <source>four</source>
        <translation>cuatro</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>siete</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>ocho</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nueve</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
</context>
<context>
    <name>SpokenNumber</name>
    <message>
        <source>minus %1</source>
        <comment>a negative number as said; %1 is the number without its sign</comment>
        <translation>menos %1</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <comment>a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, one by one; the word is the one this language&apos;s voice says for the decimal point</comment>
        <translation>%1 coma %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 por diez elevado a %2</translation>
    </message>
</context>
</TS>
