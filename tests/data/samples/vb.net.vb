' Order totals with a simple discount rule.
Option Strict On
Imports System
Imports System.Collections.Generic
Imports System.Linq

#Region "Model"
<Serializable>
Public Class OrderLine
    Public Property Sku As String
    Public Property Quantity As Integer
    Public Property UnitPrice As Decimal = 0D

    Public ReadOnly Property Total As Decimal
        Get
            Return Quantity * UnitPrice
        End Get
    End Property
End Class
#End Region

Public Module Orders
    Private Const DiscountLimit As Decimal = 250.0D
    Private ReadOnly Cutoff As Date = #12/31/2024#

    Public Function ApplyDiscount(ByVal lines As List(Of OrderLine), Optional rate As Double = 0.05) As Decimal
        Dim subtotal = lines.Sum(Function(l) l.Total)
        If subtotal > DiscountLimit AndAlso Date.Today <= Cutoff Then
            subtotal -= subtotal * CDec(rate)
        ElseIf lines.Count = 0 Then
            Throw New ArgumentException("no lines")
        End If
        Return Math.Round(subtotal, 2)
    End Function

    Sub Main(args As String())
        Dim lines As New List(Of OrderLine) From {
            New OrderLine With {.Sku = "A-100", .Quantity = 3, .UnitPrice = 99.5D},
            New OrderLine With {.Sku = "B-7", .Quantity = &H10, .UnitPrice = 2.25D}
        }
        Dim flags As Integer = &B1010 Or &O17
        For Each line In lines.Where(Function(l) l.Quantity > 1)
            Console.WriteLine($"{line.Sku,-8} x{line.Quantity} = {line.Total:C2}")
        Next
        Try
            Console.WriteLine("Total: " & ApplyDiscount(lines).ToString() & " (""final"")")
        Catch ex As ArgumentException When flags <> 0
            Console.Error.WriteLine(ex.Message)
        End Try
    End Sub
End Module
