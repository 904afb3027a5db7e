# café, ñandú y 𝄞: texto fuera del plano básico
def señal(x):
    return "¡hola, mundo!"  # ü
