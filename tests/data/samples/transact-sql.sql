-- Monthly invoice run for SQL Server
USE [Billing];
GO

SET NOCOUNT ON;
SET XACT_ABORT ON;
GO

IF OBJECT_ID(N'dbo.usp_RunInvoices', N'P') IS NOT NULL
    DROP PROCEDURE dbo.usp_RunInvoices;
GO

CREATE PROCEDURE dbo.usp_RunInvoices
    @Month DATE,
    @MinTotal MONEY = $10.00,
    @Created INT OUTPUT
AS
BEGIN
    DECLARE @Rate DECIMAL(5, 4) = 0.0725, @Name NVARCHAR(100) = N'Contoso [EU]';

    CREATE TABLE #Totals ([Customer Id] INT PRIMARY KEY, Total MONEY NOT NULL);

    BEGIN TRY
        BEGIN TRANSACTION;

        INSERT INTO #Totals ([Customer Id], Total)
        SELECT o.CustomerId, SUM(o.Amount * (1 + @Rate))
          FROM dbo.Orders AS o WITH (NOLOCK)
         WHERE o.PlacedOn >= @Month
           AND o.PlacedOn < DATEADD(MONTH, 1, @Month)
           AND o.Notes NOT LIKE '%test%'
         GROUP BY o.CustomerId
        HAVING SUM(o.Amount) >= @MinTotal;

        INSERT INTO dbo.Invoices (CustomerId, Total, IssuedOn, Label)
        OUTPUT inserted.InvoiceId
        SELECT TOP (1000) t.[Customer Id], t.Total, GETDATE(),
               CONCAT(@Name, ' ', FORMAT(@Month, 'yyyy-MM'), ' - it''s due')
          FROM #Totals AS t
         ORDER BY t.Total DESC;

        SET @Created = @@ROWCOUNT;
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
        PRINT ERROR_MESSAGE();
        THROW 50001, 'Invoice run failed', 1;
    END CATCH;
END;
GO

DECLARE @n INT;
EXEC dbo.usp_RunInvoices @Month = '2024-05-01', @Created = @n OUTPUT;
SELECT @n AS Created, 0x1F AS Flag, 1.5E3 AS Scale;
GO
