/*------------------------------------------------------------------------
    File        : orders.p
    Purpose     : List open orders per customer /* with totals */
------------------------------------------------------------------------*/
&SCOPED-DEFINE MAX-ROWS 50

DEFINE VARIABLE cName    AS CHARACTER NO-UNDO INITIAL "".
DEFINE VARIABLE dTotal   AS DECIMAL   NO-UNDO FORMAT ">>>,>>9.99".
DEFINE VARIABLE iCount   AS INTEGER   NO-UNDO.
DEFINE VARIABLE dtCutoff AS DATE      NO-UNDO INITIAL 01/31/2024.

DEFINE TEMP-TABLE ttTotal NO-UNDO
    FIELD CustNum AS INTEGER
    FIELD Amount  AS DECIMAL
    INDEX idxCust IS PRIMARY UNIQUE CustNum.

FUNCTION FormatAmount RETURNS CHARACTER (INPUT pdAmount AS DECIMAL):
    RETURN TRIM(STRING(pdAmount, "->>>,>>9.99")) + " EUR".
END FUNCTION.

main-loop:
FOR EACH Customer NO-LOCK WHERE Customer.Country = "Belgium"
    BY Customer.Name:
    dTotal = 0.
    FOR EACH Order OF Customer NO-LOCK
        WHERE Order.OrderDate >= dtCutoff AND Order.OrderStatus <> 'Shipped':
        dTotal = dTotal + Order.Amount * 1.21.
    END.
    IF dTotal = 0 THEN NEXT main-loop.
    CREATE ttTotal.
    ASSIGN ttTotal.CustNum = Customer.CustNum
           ttTotal.Amount  = dTotal
           iCount          = iCount + 1.
    IF iCount >= {&MAX-ROWS} THEN LEAVE main-loop.
END.

FOR EACH ttTotal NO-LOCK BY ttTotal.Amount DESCENDING:
    FIND Customer WHERE Customer.CustNum = ttTotal.CustNum NO-LOCK NO-ERROR.
    IF AVAILABLE Customer THEN
        DISPLAY Customer.Name FormatAmount(ttTotal.Amount) FORMAT "x(16)"
            WITH FRAME fTotals DOWN CENTERED.
END.

MESSAGE SUBSTITUTE("~"&1~" customers listed", iCount) VIEW-AS ALERT-BOX INFORMATION.
CATCH e AS Progress.Lang.Error:
    MESSAGE e:GetMessage(1) VIEW-AS ALERT-BOX ERROR.
END CATCH.
