module Counter exposing (Model, Msg(..), init, update, view, main)

{-| A counter with a step size and a history of changes.
{- Comments nest in Elm. -}
-}

import Browser
import Html exposing (Html, button, div, input, li, text, ul)
import Html.Attributes as Attr
import Html.Events exposing (onClick, onInput)


type alias Model =
    { count : Int
    , step : Int
    , history : List String
    }


type Msg
    = Increment
    | Decrement
    | SetStep String
    | Reset


init : Model
init =
    { count = 0, step = 1, history = [] }


-- UPDATE


update : Msg -> Model -> Model
update msg model =
    case msg of
        Increment ->
            record ("+" ++ String.fromInt model.step) { model | count = model.count + model.step }

        Decrement ->
            record "-" { model | count = max 0 (model.count - model.step) }

        SetStep raw ->
            { model | step = String.toInt raw |> Maybe.withDefault 1 }

        Reset ->
            init


record : String -> Model -> Model
record label model =
    let
        entry =
            label ++ " => " ++ String.fromInt model.count
    in
    { model | history = List.take 0x0A (entry :: model.history) }


view : Model -> Html Msg
view model =
    div []
        [ button [ onClick Decrement ] [ text "−" ]
        , text (String.fromInt model.count)
        , button [ onClick Increment ] [ text "+" ]
        , input [ Attr.value (String.fromInt model.step), onInput SetStep ] []
        , ul [] (List.map (\h -> li [] [ text h ]) model.history)
        , text (if model.count > 100 then "That's a lot!\n" else """Keep "going".""")
        ]


main : Program () Model Msg
main =
    Browser.sandbox { init = init, update = update, view = view }
