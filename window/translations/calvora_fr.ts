<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DisplayLabel</name>
    <message numerus="yes">
        <source>%n digits</source>
        <comment>tooltip of a very long display</comment>
        <translation>
            <numerusform>%n chiffre</numerusform>
            <numerusform>%n chiffres</numerusform>
        </translation>
    </message>
    <message>
        <source>Display is %1</source>
        <comment>what a screen reader says for the display</comment>
        <translation>Affichage&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>Pas un chiffre</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>Pas un nombre</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>Nombre trop grand</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>Résultat trop grand</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>Division par zéro impossible</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>Nombre négatif élevé à une puissance non entière</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>Racine carrée d’un nombre négatif</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>Tangente non définie pour cet angle</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>La factorielle d’un entier négatif n’est pas définie</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>La fonction gamma n’est pas installée</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>effacer</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>sinus</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>égal</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>changement de signe</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>point décimal</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zéro</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>valeur absolue</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>factorielle</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>retour arrière</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>reste</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>power</source>
        <translation>puissance</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>racine carrée</translation>
    </message>
    <message>
        <source>square</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>pi</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>inverse</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>tangente</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>cosinus</translation>
    </message>
    <message>
        <source>three</source>
        <translation>trois</translation>
    </message>
    <message>
        <source>two</source>
        <translation>deux</translation>
    </message>
    <message>
        <source>one</source>
        <translation>un</translation>
    </message>
    <message>
        <source>six</source>
        <translation>six</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinq</translation>
    </message>
    <message>
        <source>four</source>
        <translation>quatre</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>sept</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>huit</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neuf</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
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
        <translation>moins %1</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <comment>a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, one by one; the word is the one this language&apos;s voice says for the decimal point</comment>
        <translation>%1 virgule %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 fois dix puissance %2</translation>
    </message>
</context>
</TS>
