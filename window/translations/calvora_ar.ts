<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>DisplayLabel</name>
    <message numerus="yes">
        <source>%n digits</source>
        <comment>tooltip of a very long display</comment>
        <translation>
            <numerusform>%n رقم</numerusform>
            <numerusform>رقم واحد</numerusform>
            <numerusform>رقمان</numerusform>
            <numerusform>%n أرقام</numerusform>
            <numerusform>%n رقمًا</numerusform>
            <numerusform>%n رقم</numerusform>
        </translation>
    </message>
    <message>
        <source>Display is %1</source>
        <comment>what a screen reader says for the display</comment>
        <translation>الشاشة: %1</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;نسخ</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>تحديد ال&amp;كل</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Not a digit</source>
        <translation>ليس رقمًا</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>ليس عددًا</translation>
    </message>
    <message>
        <source>Number is too large</source>
        <translation>العدد كبير جدًا</translation>
    </message>
    <message>
        <source>Result is too large</source>
        <translation>الناتج كبير جدًا</translation>
    </message>
    <message>
        <source>Cannot divide by zero</source>
        <translation>لا يمكن القسمة على صفر</translation>
    </message>
    <message>
        <source>Negative number to a fractional power</source>
        <translation>عدد سالب مرفوع إلى أس كسري</translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation>جذر تربيعي لعدد سالب</translation>
    </message>
    <message>
        <source>Tangent is undefined at this angle</source>
        <translation>الظل غير معرّف عند هذه الزاوية</translation>
    </message>
    <message>
        <source>No factorial of a negative whole number</source>
        <translation>المضروب غير معرّف للأعداد الصحيحة السالبة</translation>
    </message>
    <message>
        <source>The gamma function is not installed</source>
        <translation>دالة غاما غير مثبتة</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>جيب</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>يساوي</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>تغيير الإشارة</translation>
    </message>
    <message>
        <source>decimal point</source>
        <translation>نقطة عشرية</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>صفر</translation>
    </message>
    <message>
        <source>absolute value</source>
        <translation>قيمة مطلقة</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>مضروب</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>حذف للخلف</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>باقي القسمة</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>ضرب</translation>
    </message>
    <message>
        <source>power</source>
        <translation>أس</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>جذر تربيعي</translation>
    </message>
    <message>
        <source>square</source>
        <translation>تربيع</translation>
    </message>
    <message>
        <source>pi</source>
        <translation>باي</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>مقلوب</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>قسمة</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>ظل</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>جيب التمام</translation>
    </message>
    <message>
        <source>three</source>
        <translation>ثلاثة</translation>
    </message>
    <message>
        <source>two</source>
        <translation>اثنان</translation>
    </message>
    <message>
        <source>one</source>
        <translation>واحد</translation>
    </message>
    <message>
        <source>six</source>
        <translation>ستة</translation>
    </message>
    <message>
        <source>five</source>
        <translation>خمسة</translation>
    </message>
    <message>
        <source>four</source>
        <translation>أربعة</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>سبعة</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>ثمانية</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>تسعة</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>ناقص</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>زائد</translation>
    </message>
</context>
<context>
    <name>SpokenNumber</name>
    <message>
        <source>minus %1</source>
        <comment>a negative number as said; %1 is the number without its sign</comment>
        <translation>ناقص %1</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <comment>a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, one by one; the word is the one this language&apos;s voice says for the decimal point</comment>
        <translation>%1 فاصلة %2</translation>
    </message>
    <message>
        <source>%1 times ten to the power of %2</source>
        <comment>a number with an exponent as said: %1 is the number before the exponent, %2 the exponent</comment>
        <translation>%1 مضروبًا في عشرة أس %2</translation>
    </message>
</context>
</TS>
