defmodule Shop.Cart do
  @moduledoc """
  A shopping cart kept in a map of SKU => quantity.
  """
  use GenServer
  alias Shop.{Catalog, Price}
  require Logger

  @max_items 1_000
  @sku_format ~r/^[A-Z]{3}-\d{4}$/i

  defstruct items: %{}, owner: nil, discount: 0.0

  @type t :: %__MODULE__{items: map(), owner: String.t() | nil}

  @doc "Starts a cart for `owner`."
  def start_link(owner) when is_binary(owner) do
    GenServer.start_link(__MODULE__, %__MODULE__{owner: owner}, name: via(owner))
  end

  @impl true
  def init(cart), do: {:ok, cart}

  @impl true
  def handle_call({:add, sku, qty}, _from, %{items: items} = cart) do
    cond do
      not Regex.match?(@sku_format, sku) ->
        {:reply, {:error, :bad_sku}, cart}

      map_size(items) >= @max_items ->
        {:reply, {:error, "cart of #{cart.owner} is full"}, cart}

      true ->
        items = Map.update(items, sku, qty, &(&1 + qty))
        Logger.debug("added #{qty} x #{sku}\t(#{inspect(items, limit: 5)})")
        {:reply, :ok, %{cart | items: items}}
    end
  end

  def total(%__MODULE__{items: items, discount: d}) do
    items
    |> Enum.map(fn {sku, qty} -> Price.of(sku) * qty end)
    |> Enum.sum()
    |> Kernel.*(1 - d)
  end

  defp via(owner), do: {:via, Registry, {Shop.Registry, owner}}
end

words = ~w(apple pear plum)a
case Shop.Cart.total(%Shop.Cart{}) do
  0 -> IO.puts(:stderr, 'empty cart')
  n when n > 100 -> IO.puts("big: #{Float.round(n * 1.0e0, 2)}")
  n -> IO.inspect({n, words, ?a, 0xFF, <<1, 2>>, [key: :value]})
end
