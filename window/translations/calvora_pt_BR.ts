<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <translation>Visor: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Selecionar &amp;tudo</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>Não é um dígito</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>Não é um número</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>Número grande demais</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>Resultado grande demais</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>Não é possível dividir por zero</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>Número negativo elevado a uma potência fracionária</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Raiz quadrada de um número negativo</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>A tangente não é definida neste ângulo</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>O fatorial de um inteiro negativo não é definido</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>A função gama não está instalada</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>limpar</translation>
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
        <translation>troca de sinal</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>ponto decimal</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>valor absoluto</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>fatorial</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>apagar último dígito</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>resto</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>vezes</translation>
    </message>
    <message>
        <source>power</source>
        <translation>potência</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>raiz quadrada</translation>
    </message>
    <message>
        <source>square</source>
        <translation>quadrado</translation>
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
        <translation>dividido por</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>tangente</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>cosseno</translation>
    </message>
    <message>
        <source>three</source>
        <translation>três</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dois</translation>
    </message>
    <message>
        <source>one</source>
        <translation>um</translation>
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
        <translation>quatro</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>sete</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>oito</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nove</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>mais</translation>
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
        <translation>%1 vírgula %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 vezes dez elevado a %2</translation>
    </message>
</context>
</TS>
