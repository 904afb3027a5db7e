## -*- coding: utf-8 -*-
<%inherit file="/base.mako"/>
<%namespace name="forms" file="/forms.mako" import="field, submit"/>
<%!
    import datetime
    from markupsafe import escape

    def money(value):
        return "%.2f EUR" % (value / 100.0)
%>
<%doc>
    Order summary page. Expects `order` and `user` in the context.
</%doc>
<%def name="row(item, odd=False)">
  <tr class="${'odd' if odd else 'even'}">
    <td>${item.name | h}</td>
    <td class="num">${money(item.price * item.qty)}</td>
  </tr>
</%def>

<%block name="title">Order #${order.id}</%block>

<h1>Hello, ${user.first_name | h, trim}!</h1>
<p>Placed on ${order.created.strftime("%d %B %Y")}.</p>

% if order.items:
<table id="items">
  % for i, item in enumerate(order.items):
  ${row(item, odd=i % 2 == 1)}
  % endfor
</table>
% else:
<p class="empty">No items.</p>
% endif

<%
    total = sum(x.price * x.qty for x in order.items)
    shipped = order.status in ("sent", "delivered")
%>
<p>Total: <strong>${money(total)}</strong></p>
<%forms:field name="note" label="Note" value="${order.note or ''}"/>
<%text>
  ${this} is not evaluated here.
</%text>
<%include file="footer.mako" args="year=${datetime.date.today().year}"/>
