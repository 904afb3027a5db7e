{* Order list page; $orders comes from OrderController::index() *}
{extends file="layout.tpl"}
{config_load file="shop.conf" section="orders"}

{block name=content}
<h1 class="title">{#pageTitle#|escape}</h1>
<!-- generated for {$smarty.session.user_name} -->

{if $orders|@count > 0 && !$hidden}
  <table id="orders" data-total="{$total|string_format:'%.2f'}">
    {foreach from=$orders item=order key=idx name=rows}
      <tr class="{cycle values='odd,even'}{if $order.overdue} overdue{/if}">
        <td>{$smarty.foreach.rows.iteration}</td>
        <td><a href="/orders/{$order.id}">{$order.customer->name|truncate:30:"..."}</a></td>
        <td>{$order.amount * 1.2|number_format:2}</td>
        <td>{$order.date|date_format:"%Y-%m-%d"}</td>
      </tr>
    {foreachelse}
      <tr><td colspan="4">No orders yet.</td></tr>
    {/foreach}
  </table>
{elseif $user.role eq 'admin'}
  <p>Create the first order: {include file="order_form.tpl" mode="new"}</p>
{else}
  <p>{"Nothing to show for $user.name"|escape:'html'}</p>
{/if}

{assign var="page" value=$smarty.get.page|default:1}
{section name=i loop=$pages start=1 step=1}
  <a href="?page={$smarty.section.i.index}">{$smarty.section.i.index}</a>
{/section}

<script>
  {literal}
  function toggle(id) { document.getElementById(id).hidden ^= true; }
  {/literal}
  var pageCount = {$pages|@count};
</script>
{/block}
