#!/usr/bin/env python3
"""Writes the three help documents (Kabrimet.html, Quendrafel.html, Pelisort.html).

The topics are shared; each edition fills in its own game. The build runs it
(python3 help/generate.py <folder>) and writes the documents beside the programs. Topic N is anchored as <a name="pomocN">, the help context N
the program opens.
"""

import sys
from pathlib import Path

EDITIONS = {
    "Kabrimet": dict(
        game="6 z 49", pool=49, draw=6, max_marks=12, bonus=False, stat_max="szóstek",
        history_file="dl.txt", extension="da3", degrees=4,
        example="6 9 12", systems=["6 8 4", "6 9 9", "6 9 12", "6 10 10", "6 12 15", "6 18 236 (4 na 4)"],
        prices="cenę zakładu na 6 liczb; ceny zakładów systemowych od 7 do 12 liczb program wylicza "
               "sam (cena pojedynczego zakładu razy liczba zawartych w nim szóstek)",
        all_combinations="offered", coupon_types=False,
    ),
    "Quendrafel": dict(
        game="5 z 42", pool=42, draw=5, max_marks=12, bonus=False, stat_max="piątek",
        history_file="el.txt", extension="da3", degrees=3,
        example="5 9 12",
        systems=["5 6 4", "5 7 5", "5 8 9", "5 9 12", "5 9 20", "5 10 19", "5 11 43", "5 11 66", "5 12 12", "5 17 68"],
        prices="ceny zakładów od 5 do 12 skreślonych liczb",
        all_combinations="none", coupon_types=True,
    ),
    "Pelisort": dict(
        game="4 z 45 + numerek z 36", pool=45, draw=4, max_marks=4, bonus=True, stat_max="piątek",
        history_file="nr.txt", extension="na4", degrees=5,
        example="4 8 14", systems=["3 7 9", "4 5 4", "4 8 14", "4 16 20"],
        prices="cenę jednego zakładu (4 liczby i numerek)",
        all_combinations="hidden", coupon_types=False,
    ),
}

ROMAN = ["I", "II", "III", "IV", "V"]


def topics(name, e):
    """(context, title, body) of every topic, in the order of the document."""
    game, pool, draw, max_marks = e["game"], e["pool"], e["draw"], e["max_marks"]
    bonus = e["bonus"]
    numerek = (" Numerek (liczba od 1 do 36) wybiera się w osobnej części okna liczb; w zakładach program "
               "przechowuje go w kolumnie „N”.") if bonus else ""
    marks_sentence = (f"Zakład może zawierać od 1 do {max_marks} liczb z {pool}, z numerkiem z 36 albo bez niego."
                      if bonus else
                      f"Zakład może zawierać od 1 do {max_marks} liczb z {pool}; zakład z więcej niż {draw} "
                      f"liczbami to zakład systemowy, który obejmuje wszystkie zawarte w nim kombinacje "
                      f"po {draw} liczb.")
    example = e["example"]
    size, chosen, bets = example.split()
    example_text = f"{bets} zakładów po {size} {'liczby' if int(size) < 5 else 'liczb'} z {chosen} wybranych"
    systems = ", ".join(f"„{s}”" for s in e["systems"])
    degrees = ", ".join(ROMAN[:e["degrees"]])

    out = []
    out.append((1, "Okno główne", f"""
<p>{name} pomaga grać w grę liczbową {game}. Program przechowuje historię losowań, liczy jej statystyki,
generuje zakłady z wybranych przez Ciebie liczb, sprawdza w symulacji, jak zestaw zakładów wypadłby
w losowaniach, i drukuje zakłady na kuponach.</p>
<p>Okno główne ma cztery zakładki: <b>Generator</b>, <b>Baza wyników historycznych</b>,
<b>Statystyka historii</b> i <b>Symulacja</b>. Każda ma własny pasek narzędzi (pierwszy przycisk zawsze
kończy pracę programu) i pasek stanu nad tabelą, który mówi, co tabela zawiera. Te same polecenia są
w menu; otwarcie menu „Generator”, „Baza historyczna”, „Statystyka historii” lub „Symulacja” przełącza
na odpowiednią zakładkę.</p>
<p>Przykładowa praca: pobierz historię losowań („Pobierz bazę historyczną z Internetu”), sprawdź
w statystyce, które liczby padały najczęściej, wybierz liczby i liczby ulubione na zakładce Generator,
wygeneruj zakłady, odrzuć niepasujące filtrami, sprawdź je w symulacji, zapisz do pliku i wydrukuj
na kuponach.</p>
<p>Długie obliczenia pokazują okno postępu „Proszę czekać, trwają obliczenia...” z licznikiem
„Gotowe ... z ...”. Przycisk <b>Przerwij obliczenia</b> zatrzymuje pracę przed następnym krokiem;
to, co zostało już policzone, zostaje zachowane. W tym czasie okno główne jest nieaktywne.</p>
<p>Program zapamiętuje swoje ustawienia i zawartość tabel: po ponownym uruchomieniu zobaczysz te same
zakłady, historię, statystykę i wyniki symulacji. Klawisz <b>F1</b> otwiera pomoc do okna, w którym
właśnie pracujesz.</p>
"""))
    bonus_gen = ("""<p>Przy liczbach i liczbach ulubionych są też pola dla numerka („Ulubiona 1 z 36”,
„Wystepujące w zakładach 1 z 36”). Przełączniki <b>Generuj z numerkiem</b> i <b>Generuj bez numerka</b>
decydują, czy zakłady dostają numerek; polecenie <b>Generuj numerki</b> dopisuje numerki do
istniejących zakładów.</p>""" if bonus else "")
    out.append((2, "Zakładka Generator", f"""
<p>Tu powstaje zestaw zakładów. {marks_sentence} Liczbę skreśleń w zakładzie ustawiasz w polu
w ramce „Parametry zakładów”, a liczbę zakładów do wygenerowania w polu obok. Pod spodem program
pokazuje, ile różnych zakładów można ułożyć z wybranych liczb, oraz cenę całego zestawu.</p>
<ul>
<li><b>Liczby biorące udział w zakładach</b> – w oknie liczb zaznacz liczby, z których mają powstawać
zakłady (na początku biorą udział wszystkie).</li>
<li><b>Liczby ulubione</b> – liczby, które mają się pojawiać jak najczęściej. Prawym przyciskiem myszy
na liczbie wybierasz jej wagę: 25, 50, 75 lub 100 procent zakładów.</li>
<li><b>Generowanie zakładów</b> – losuje podaną liczbę różnych zakładów. Liczby ulubione wchodzą do
zakładu z prawdopodobieństwem równym swojej wadze, pozostałe miejsca wypełniają losowo inne wybrane
liczby.</li>
<li><b>Systemy skrócone</b> – {systems}: wybierasz liczby, a program układa z nich stały zestaw zakładów
systemu (np. „{example}”: {example_text}).</li>
<li><b>Dodaj nowy ciąg</b>, <b>Edytuj</b> (także podwójne kliknięcie w tabeli), <b>Usuń ciąg</b> oraz
wyszukiwanie zakładów zawierających podane liczby.</li>
<li>Filtry: <b>Eliminacja liczb kolejnych</b>, <b>Eliminacja sumy</b> (usuwa zakłady o sumie liczb
spoza podanego zakresu), <b>Usuń znalezione w historii</b> (usuwa zakłady, których wszystkie liczby padły
w jednym z zaznaczonych losowań) i <b>Dodaj liczbę</b> (dopisuje wybraną liczbę do każdego zakładu).</li>
<li><b>Liczebność kombinacji</b> – ile zakładów zawiera wybraną grupę liczb; <b>Łączenie wyników</b> –
łączy zakłady w mniej zakładów o większej liczbie skreśleń.</li>
<li><b>Drukowanie na kuponach</b>, <b>Wydruk zakładów</b> i <b>Zapis zakładów</b> do pliku tekstowego.</li>
</ul>
{bonus_gen}
<p>Menu „Plik”: <b>Nowy zbiór</b> czyści generator, <b>Zapisz do pliku</b> i <b>Otwórz plik</b> zapisują
i wczytują cały stan generatora (liczby, ulubione, ceny i zakłady; pliki „Pliki generatora”, rozszerzenie
{e["extension"]}), <b>Import</b> wczytuje zakłady z pliku tekstowego.</p>
"""))
    out.append((3, "Zakładka Baza wyników historycznych", f"""
<p>Tabela zawiera wyniki dawnych losowań: datę i wylosowane liczby{" oraz numerek (kolumna „N”)" if bonus else ""}.
Pasek stanu podaje zakres dat i liczbę losowań. Historia jest podstawą statystyk, symulacji i filtra
„Usuń znalezione w historii”.</p>
<ul>
<li><b>Otwórz plik</b> – wczytuje historię z pliku tekstowego (jedno losowanie w wierszu). Plik jest
sprawdzany w całości; błędny plik nie zmienia historii. Przy pierwszym uruchomieniu program sam wczytuje
plik {e["history_file"]} z katalogu programu.</li>
<li><b>Pobierz bazę historyczną z Internetu</b> – pobiera aktualny plik {e["history_file"]} z serwera
i wczytuje go.</li>
<li><b>Dodaj nowy wynik</b>, <b>Usuń wynik</b>, edycja podwójnym kliknięciem, <b>Wyczyść historię</b>.</li>
<li><b>Szukaj</b> i <b>Szukaj następnego</b> – znajdują losowania zawierające wybrane liczby.</li>
<li><b>Liczbność kombinacji</b> – ile razy wybrana kombinacja padła w historii.</li>
<li><b>Ogranicz wyniki</b> – pokazuje i bierze do obliczeń tylko losowania z wybranego przedziału dat.</li>
<li>Wydruk historii i zapis do pliku tekstowego.</li>
</ul>
"""))
    bonus_stat = ("""<p>Ramka „Składowe statystyki” wybiera, czy liczyć bez numerka, tylko dla numerka, z numerkiem
traktowanym jak zwykła liczba, czy dla wybranego numerka z listy.</p>""" if bonus else "")
    out.append((4, "Zakładka Statystyka historii", f"""
<p>Statystyki liczone są z historii losowań (z uwzględnieniem ograniczenia dat). Wynik trafia do tabeli,
a pasek stanu opisuje, co zostało policzone.</p>
<ul>
<li><b>Liczebości</b> – jak często padały pojedyncze liczby, dwójki, trójki ... aż do {e["stat_max"]}
(wybór na liście obok). Z zaznaczonym polem „z ciągiem” liczone są tylko losowania zawierające wybraną
stałą kombinację.</li>
<li><b>Parzyste i nieparzyste</b> – liczba liczb parzystych i nieparzystych w każdym losowaniu.</li>
<li><b>Wystapienia końcówek</b> – ile liczb losowania kończy się daną cyfrą.</li>
<li><b>Ostatnie wystapienia liczb</b> – kiedy każda liczba padła ostatnio.</li>
<li><b>Przedział liczb</b> – różnica między największą i najmniejszą liczbą losowania.</li>
<li><b>Wystąpienia powtórek</b> – ile liczb powtórzyło się z poprzedniego lub wybranego losowania.</li>
</ul>
<p>Przyciski w ramce „Sortowanie” porządkują wynik <b>Liczbami</b>, <b>Wynikiem</b> lub <b>Datą</b>.
<b>Wyczyść statystykę</b> usuwa wynik. Statystykę można wydrukować lub zapisać do pliku tekstowego.</p>
{bonus_stat}
"""))
    threshold_rule = "osiągnęły wybrany próg lub wyższy" if bonus else "trafiły więcej niż wybrany próg"
    threshold_list = "Pokaż trafienia ... i wyższe" if bonus else "Pokaż trafienia powyżej"
    out.append((5, "Zakładka Symulacja", f"""
<p>Symulacja sprawdza cały zestaw zakładów z generatora z listą losowań „Wyniki do porównania” i liczy
trafienia, wygrane stopni {degrees}, koszt zakładów, kwotę wygranych i bilans.</p>
<ul>
<li><b>Wygeneruj wyniki</b> – losuje tyle losowań, ile podano w polu „Generuj”.</li>
<li><b>Pobierz wyniki z historii</b> – bierze losowania zaznaczone na liście wyników historycznych.</li>
<li><b>Wprowadź wynik z klawiatury</b> – dopisuje losowanie wybrane w oknie liczb.</li>
<li><b>Uruchom</b> – liczy symulację; <b>Wyczyść</b> – usuwa jej wyniki.</li>
</ul>
<p>Tabela „Ogólna liczba trafień” podaje, ile razy wystąpiła każda liczba trafień, a „Trafione zakłady”
pokazuje zakłady, które {threshold_rule} (lista „{threshold_list}”).
Do wyliczenia kwot potrzebne są ceny i wygrane (menu „Opcje”, „Ceny”).</p>
"""))
    coupon_kind = ("""<p>Ramka „Rodzaj kuponu” wybiera kupon na 8 albo na 6 zakładów.</p>"""
                   if e["coupon_types"] else "")
    out.append((6, "Wydruk kuponów", f"""
<p>Okno drukuje zakłady prosto na papierowych kuponach gry {game}: włóż czysty kupon do drukarki,
a program zaczerni pola wybranych liczb.</p>
<ul>
<li>„Orientacja kuponu” – <b>Pozioma</b> lub <b>Pionowa</b>, zależnie od tego, jak kupon wchodzi do
drukarki (podgląd pokazuje strzałką kierunek).</li>
<li>„Przesunięcie druku” – strzałkami przesuwasz wydruk w prawo i w dół o 0,1 mm lub 1 mm; środkowy
przycisk zeruje przesunięcie. Ustawienie jest zapamiętywane.</li>
<li><b>Drukuj test</b> zaczernia wszystkie pola kuponu – wydrukuj go na zwykłej kartce, przyłóż do kuponu
i popraw przesunięcie.</li>
<li>„Liczba kuponów i losowań” – ile kuponów wydrukować i na ile losowań ma być ważny zakład.</li>
<li><b>Drukarka</b> otwiera ustawienia drukarki, <b>Drukuj</b> drukuje kupony.</li>
</ul>
{coupon_kind}
"""))
    out.append((7, "Import zakładów", f"""
<p>Import wczytuje zakłady przygotowane w innym programie z pliku tekstowego i zastępuje nimi obecny
zestaw zakładów.</p>
<ul>
<li>Przycisk <b>Plik</b> wybiera plik tekstowy (*.txt).</li>
<li>„Znak odzielający liczby w zakładzie” – jeden znak, domyślnie średnik.</li>
<li>Każdy wiersz pliku to jeden zakład, np. <code>1;2;3;4;5;6</code>. Wszystkie wiersze muszą mieć tyle
samo liczb (od 1 do {max_marks}), liczby z zakresu 1–{pool}; kolejność liczb w wierszu nie ma znaczenia.</li>
<li><b>OK</b> sprawdza plik i wczytuje zakłady; o błędnym wierszu program informuje komunikatem.</li>
</ul>
"""))
    out.append((8, "Eliminacja liczb kolejnych", """
<p>Filtr usuwa z zestawu zakłady, w których występuje ciąg kolejnych liczb (np. 17 18 19) co najmniej
podanej długości. Wpisz najmniejszą długość ciągu (co najmniej 2) i naciśnij <b>OK</b>; <b>Anuluj</b>
niczego nie zmienia. Przerwanie obliczeń zachowuje zakłady usunięte do tej chwili.</p>
"""))
    out.append((9, "Okno liczb", f"""
<p>W tym oknie wybierasz liczby – do puli, do ulubionych, do zakładu, do systemu, do wyszukiwania lub do
wyniku losowania. Liczby od 1 do {pool} ułożone są dziesiątkami. Kliknięcie zaznacza lub odznacza liczbę;
pasek stanu na dole mówi, ile liczb wybrano i ile jeszcze można wybrać. Liczby zablokowane (np. spoza puli
przy wyborze ulubionych) nie dają się zaznaczyć.{numerek}</p>
<p>Przy liczbach ulubionych prawy przycisk myszy na liczbie otwiera menu wagi: 25%, 50%, 75% lub 100%.
<b>Wyczyść</b> usuwa wybór, <b>Kolory pól</b> pozwala zmienić wygląd pól, a przycisk zamknięcia kończy
wybór – okno nie ma przycisku anulowania, obowiązuje stan z chwili zamknięcia.</p>
"""))
    price_fields = (f"""<p>W ramce „Tablica cen i wygranych” podajesz {e["prices"]}. Tabela pokazuje też, ile wygranych
każdego stopnia daje zakład systemowy przy danej liczbie trafień.</p>""" if not bonus else
                    f"""<p>Podajesz {e["prices"]}.</p>""")
    out.append((10, "Ceny zakładów i wygrane", f"""
<p>Ceny i wygrane służą do wyliczenia ceny zestawu zakładów na zakładce Generator oraz kwot w symulacji.
W ramce „Wysokości wygranych” wpisz kwoty wygranych stopni {degrees}.</p>
{price_fields}
<p><b>OK</b> zapisuje wartości (błędna kwota daje komunikat „Błąd danych” i okno zostaje otwarte),
<b>Anuluj</b> niczego nie zmienia. Wartości są zapamiętywane i zapisywane także w pliku generatora.</p>
"""))
    out.append((11, "Wyniki historyczne (lista losowań)", """
<p>Lista losowań z historii, z której wybierasz losowania dla innych poleceń (np. symulacji lub filtra
„Usuń znalezione w historii”).</p>
<ul>
<li>Podwójne kliknięcie wiersza zaznacza go lub odznacza (zaznaczone wiersze są czerwone); Shift ze
strzałką w górę lub w dół zaznacza kolejne wiersze.</li>
<li><b>Zaznacz wszystkie</b> i <b>Usuń zaznaczenie</b> – dla całej listy.</li>
<li><b>Akceptuj zaznaczone</b> przekazuje wybór dalej, <b>Anuluj</b> zamyka listę bez wyboru.</li>
</ul>
<p>Gdy polecenie potrzebuje jednego losowania, wybierz wiersz i naciśnij „Akceptuj zaznaczone”.</p>
"""))
    out.append((12, "Łączenie wyników", f"""
<p>Łączenie zamienia zakłady o obecnej liczbie skreśleń w mniej zakładów o większej liczbie skreśleń
(wybranej z listy, najwyżej {max_marks} i nie więcej niż liczb w puli), tak aby nowe zakłady obejmowały
dotychczasowe. <b>Połącz</b> uruchamia operację, <b>Anuluj</b> rezygnuje.</p>
<p><b>Uwaga:</b> operacja może być długotrwała, a jej przerwanie powoduje częściową utratę wygenerowanych
zakładów.</p>
"""))
    if e["all_combinations"] == "offered":
        body14 = f"""
<p>Okno „Generator wszystkich możliwych 6” (menu „Generator”, „Wszystkie możliwe”) wylicza wszystkie
kombinacje 6 liczb z {pool} po kolei. Lista „Wyklucz ... kolejne i wiecej” pozwala pominąć kombinacje
zawierające ciąg kolejnych liczb podanej długości (0 – nie pomijaj). W ramce „Co z wynikami ?” wybierz
<b>Tylko licz</b>, <b>Do zbioru *.txt</b> (wyniki trafiają do kolejnych plików nazwa_1.txt, nazwa_2.txt ...)
albo <b>Na drukarkę</b>. <b>Start</b> rozpoczyna, <b>Stop</b> zatrzymuje; licznik pokazuje liczbę
kombinacji. Okno nie zmienia zestawu zakładów generatora.</p>
"""
    elif e["all_combinations"] == "hidden":
        body14 = """
<p>Generator wszystkich możliwych kombinacji nie jest dostępny w tej wersji programu: polecenie
„Wszystkie możliwe” jest ukryte.</p>
"""
    else:
        body14 = """
<p>Ta wersja programu nie ma generatora wszystkich możliwych kombinacji.</p>
"""
    out.append((14, "Wszystkie możliwe kombinacje", body14))
    return out


def document(name, e):
    parts = topics(name, e)
    contents = "\n".join(f'<li><a href="#pomoc{c}">{t}</a></li>' for c, t, _ in parts)
    sections = "\n".join(f'<h2><a name="pomoc{c}">{t}</a></h2>\n{body.strip()}\n<p class="top"><a href="#spis">'
                         f'Spis treści</a></p>' for c, t, body in parts)
    return f"""<!DOCTYPE html>
<html lang="pl">
<head>
<meta charset="utf-8">
<title>{name} - Pomoc</title>
<style>
body {{ font-family: sans-serif; }}
h1 {{ color: #800000; }}
h2 {{ color: #800000; margin-top: 24px; }}
p.top {{ font-size: small; }}
</style>
</head>
<body>
<!-- Generated by help/generate.py; edit that script, not this file. -->
<h1><a name="spis">{name} 4.0 – pomoc</a></h1>
<p>Program dla grających w grę liczbową {e["game"]}.</p>
<ul>
{contents}
</ul>
{sections}
</body>
</html>
"""


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    folder.mkdir(parents=True, exist_ok=True)
    for name, edition in EDITIONS.items():
        (folder / f"{name}.html").write_text(document(name, edition), encoding="utf-8")


if __name__ == "__main__":
    main()
