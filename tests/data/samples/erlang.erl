%%% @doc A tiny key-value store kept in a gen_server.
-module(kv_store).
-behaviour(gen_server).

-export([start_link/0, put/2, get/1, stats/0]).
-export([init/1, handle_call/3, handle_cast/2]).

-define(SERVER, ?MODULE).
-define(MAX_KEYS, 10_000).
-record(state, {table = #{} :: map(), hits = 0 :: non_neg_integer()}).

-type start_result() :: {ok, pid()} | {error, term()}.
start_link() ->
    gen_server:start_link({local, ?SERVER}, ?MODULE, [], []).

put(Key, Value) when is_atom(Key); is_binary(Key) ->
    gen_server:call(?SERVER, {put, Key, Value}).

get(Key) ->
    gen_server:call(?SERVER, {get, Key}, 5000).

stats() ->
    gen_server:call(?SERVER, stats).

init([]) ->
    process_flag(trap_exit, true),
    {ok, #state{}}.

handle_call({put, Key, _Value}, _From, #state{table = T} = S)
  when map_size(T) >= ?MAX_KEYS ->
    {reply, {error, {full, Key}}, S};
handle_call({put, Key, Value}, _From, S = #state{table = T}) ->
    {reply, ok, S#state{table = T#{Key => Value}}};
handle_call({get, Key}, _From, #state{table = T, hits = H} = S) ->
    Reply = case maps:find(Key, T) of
                {ok, V} -> {ok, V};
                error   -> not_found
            end,
    {reply, Reply, S#state{hits = H + 1}};
handle_call(stats, _From, S) ->
    Keys = [K || K <- maps:keys(S#state.table), is_atom(K)],
    io:format("~p keys, ~b hits~n", [length(Keys), S#state.hits]),
    {reply, {length(Keys), 16#FF, 2#1010, 3.5e-2, $a, $\n, <<"bin", 0:8>>}, S}.

handle_cast(_Msg, S) ->
    receive
        {'EXIT', _Pid, Reason} -> exit(Reason)
    after 0 -> {noreply, S}
    end.
