/*
 * Holds the program's message texts in five languages and turns a caught exception into a text for
 * the user. The texts sit in one constant table with a row per message and a column per language,
 * and programMessage picks a cell by the numeric values of the two enums. The placeholders %s and
 * %d come back unfilled, and they stand in the same order in all five translations of a message,
 * so a caller can supply its arguments in one order for any language. failureText supplies the
 * reason part of such messages, either from the table's wording through the language object or
 * from the exception's own text.
 */
#include "core/services/ProgramMessages.h"

#include <array>
#include <new>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// One message in the order of Language: English, German, Portuguese (Brazil), Spanish, Russian.
using Translations = std::array<std::u16string_view, 5>;

// clang-format off
constexpr std::array<Translations, programMessageCount> kMessages = {{
    // CannotOpenPlan
    {u"The plan %s cannot be opened: %s",
     u"Der Plan %s kann nicht geöffnet werden: %s",
     u"O plano %s não pode ser aberto: %s",
     u"No se puede abrir el plan %s: %s",
     u"Не удается открыть план %s: %s"},
    // PlanInUse
    {u"The plan %s cannot be opened: another program is using it.",
     u"Der Plan %s kann nicht geöffnet werden: Ein anderes Programm verwendet ihn.",
     u"O plano %s não pode ser aberto: outro programa o está usando.",
     u"No se puede abrir el plan %s: otro programa lo está usando.",
     u"Не удается открыть план %s: его использует другая программа."},
    // PlanOpenElsewhere
    {u"The plan %s is open in another Fintrel window. Close it there to open it here.",
     u"Der Plan %s ist in einem anderen Fintrel-Fenster geöffnet. Schließen Sie ihn dort, um ihn hier zu öffnen.",
     u"O plano %s está aberto em outra janela do Fintrel. Feche-o lá para abri-lo aqui.",
     u"El plan %s está abierto en otra ventana de Fintrel. Ciérrelo allí para abrirlo aquí.",
     u"План %s открыт в другом окне Fintrel. Закройте его там, чтобы открыть здесь."},
    // PlanNotLockable
    {u"The plan %s cannot be locked against being opened in another Fintrel window at the same time: %s\nIf it is open twice, the changes made in one window are lost. Open it anyway?",
     u"Der Plan %s kann nicht gegen gleichzeitiges Öffnen in einem anderen Fintrel-Fenster gesperrt werden: %s\nIst er zweimal geöffnet, gehen die Änderungen eines Fensters verloren. Trotzdem öffnen?",
     u"O plano %s não pode ser bloqueado contra a abertura simultânea em outra janela do Fintrel: %s\nSe ele estiver aberto duas vezes, as alterações feitas em uma janela serão perdidas. Abrir mesmo assim?",
     u"El plan %s no se puede bloquear para que no se abra al mismo tiempo en otra ventana de Fintrel: %s\nSi está abierto dos veces, se perderán los cambios hechos en una ventana. ¿Abrirlo de todos modos?",
     u"План %s невозможно заблокировать от одновременного открытия в другом окне Fintrel: %s\nЕсли он открыт дважды, изменения, сделанные в одном окне, будут потеряны. Все равно открыть?"},
    // CannotSaveOverOpenPlan
    {u"The plan cannot be saved to %s: that plan is open in another Fintrel window.",
     u"Der Plan kann nicht in %s gespeichert werden: Dieser Plan ist in einem anderen Fintrel-Fenster geöffnet.",
     u"O plano não pode ser salvo em %s: esse plano está aberto em outra janela do Fintrel.",
     u"No se puede guardar el plan en %s: ese plan está abierto en otra ventana de Fintrel.",
     u"Не удается сохранить план в %s: этот план открыт в другом окне Fintrel."},
    // CannotSavePlan
    {u"The plan cannot be saved to %s: %s\nThe file keeps its previous content.",
     u"Der Plan kann nicht in %s gespeichert werden: %s\nDie Datei behält ihren bisherigen Inhalt.",
     u"O plano não pode ser salvo em %s: %s\nO arquivo mantém o conteúdo anterior.",
     u"No se puede guardar el plan en %s: %s\nEl archivo conserva su contenido anterior.",
     u"Не удается сохранить план в %s: %s\nФайл сохраняет прежнее содержимое."},
    // NotAPlan
    {u"The file %s is not a plan of this program.",
     u"Die Datei %s ist kein Plan dieses Programms.",
     u"O arquivo %s não é um plano deste programa.",
     u"El archivo %s no es un plan de este programa.",
     u"Файл %s не является планом этой программы."},
    // SkippedTransactions
    {u"%s transaction(s) of %s could not be taken over: their account or their day is missing from the file.",
     u"%s Transaktion(en) aus %s konnten nicht übernommen werden: Ihr Konto oder ihr Tag fehlt in der Datei.",
     u"%s transação(ões) de %s não puderam ser transferidas: a conta ou o dia delas não consta no arquivo.",
     u"%s transacción(es) de %s no se pudieron incorporar: su cuenta o su día no figura en el archivo.",
     u"Транзакций (%s) из %s не удалось перенести: в файле нет их счета или дня."},
    // NoWorkingFolder
    {u"The working folder %s cannot be used: %s",
     u"Der Arbeitsordner %s kann nicht verwendet werden: %s",
     u"A pasta de trabalho %s não pode ser usada: %s",
     u"No se puede usar la carpeta de trabajo %s: %s",
     u"Не удается использовать рабочую папку %s: %s"},
    // NoRateCopy
    {u"The exchange-rate table %s cannot be copied into the working folder; the plan uses it in place.",
     u"Die Wechselkurstabelle %s kann nicht in den Arbeitsordner kopiert werden; der Plan verwendet sie an ihrem Ort.",
     u"A tabela de taxas de câmbio %s não pode ser copiada para a pasta de trabalho; o plano a usa no local original.",
     u"La tabla de tipos de cambio %s no se puede copiar en la carpeta de trabajo; el plan la usa en su ubicación.",
     u"Таблицу курсов валют %s не удается скопировать в рабочую папку; план использует ее на месте."},
    // RateTableMissing
    {u"The exchange-rate table %s can be neither opened nor created.",
     u"Die Wechselkurstabelle %s kann weder geöffnet noch erstellt werden.",
     u"A tabela de taxas de câmbio %s não pode ser aberta nem criada.",
     u"La tabla de tipos de cambio %s no se puede abrir ni crear.",
     u"Таблицу курсов валют %s не удается ни открыть, ни создать."},
    // CannotCopyBackup
    {u"The backup %s cannot be copied: %s",
     u"Die Sicherung %s kann nicht kopiert werden: %s",
     u"O backup %s não pode ser copiado: %s",
     u"No se puede copiar la copia de seguridad %s: %s",
     u"Не удается скопировать резервную копию %s: %s"},
    // PlanExists
    {u"A project with same name already exists",
     u"Ein Plan mit demselben Namen ist bereits vorhanden",
     u"Já existe um plano com o mesmo nome",
     u"Ya existe un plan con el mismo nombre",
     u"План с таким именем уже существует"},
    // DiscardChanges
    {u"The latest changes of the plan %s are not saved anywhere. Discard them?\n(No chooses another place to save them.)",
     u"Die letzten Änderungen des Plans %s sind nirgends gespeichert. Verwerfen?\n(Nein wählt einen anderen Speicherort.)",
     u"As últimas alterações do plano %s não estão salvas em lugar nenhum. Descartá-las?\n(Não escolhe outro local para salvá-las.)",
     u"Los últimos cambios del plan %s no están guardados en ningún lugar. ¿Descartarlos?\n(No elige otro lugar donde guardarlos.)",
     u"Последние изменения плана %s нигде не сохранены. Отменить их?\n(«Нет» — выбрать другое место для сохранения.)"},
    // WorkingFolderFull
    {u"The disk of the working folder of the plan %s is full. The last action was not made, and nothing already stored in the plan was lost. Free some space on that disk and try again.",
     u"Der Datenträger des Arbeitsordners des Plans %s ist voll. Die letzte Aktion wurde nicht ausgeführt, und nichts, was im Plan bereits gespeichert war, ging verloren. Schaffen Sie Platz auf diesem Datenträger und versuchen Sie es erneut.",
     u"O disco da pasta de trabalho do plano %s está cheio. A última ação não foi realizada, e nada do que já estava guardado no plano foi perdido. Libere espaço nesse disco e tente novamente.",
     u"El disco de la carpeta de trabajo del plan %s está lleno. La última acción no se realizó y no se perdió nada de lo que ya estaba guardado en el plan. Libere espacio en ese disco e inténtelo de nuevo.",
     u"Диск рабочей папки плана %s заполнен. Последнее действие не выполнено, и ничего из уже сохраненного в плане не потеряно. Освободите место на этом диске и повторите попытку."},
    // NotEnoughMemory
    {u"there is not enough memory",
     u"es ist nicht genug Speicher vorhanden",
     u"não há memória suficiente",
     u"no hay memoria suficiente",
     u"недостаточно памяти"},
    // UnexpectedFailure
    {u"an unexpected error occurred",
     u"ein unerwarteter Fehler ist aufgetreten",
     u"ocorreu um erro inesperado",
     u"se produjo un error inesperado",
     u"произошла непредвиденная ошибка"},
    // NotAFile
    {u"not a file",
     u"keine Datei",
     u"não é um arquivo",
     u"no es un archivo",
     u"это не файл"},
    // FileChangedWhileOpening
    {u"the file changed while it was being opened",
     u"die Datei wurde während des Öffnens geändert",
     u"o arquivo mudou enquanto estava sendo aberto",
     u"el archivo cambió mientras se abría",
     u"файл изменился во время открытия"},
    // RateTableUnopenable
    {u"its exchange-rate table cannot be opened",
     u"seine Wechselkurstabelle kann nicht geöffnet werden",
     u"a tabela de taxas de câmbio dele não pode ser aberta",
     u"no se puede abrir su tabla de tipos de cambio",
     u"не удается открыть его таблицу курсов валют"},
    // FileTooLarge
    {u"the file is too large",
     u"die Datei ist zu groß",
     u"o arquivo é grande demais",
     u"el archivo es demasiado grande",
     u"файл слишком большой"},
    // FileUnreadable
    {u"the file cannot be read",
     u"die Datei kann nicht gelesen werden",
     u"o arquivo não pode ser lido",
     u"no se puede leer el archivo",
     u"не удается прочитать файл"},
    // NoTransactionAdded
    {u"No transaction was added: the repeat rule matches no day of the plan between its start and end dates.",
     u"Es wurde keine Buchung hinzugefügt: Die Wiederholungsregel trifft zwischen Start- und Enddatum keinen Tag des Plans.",
     u"Nenhuma transação foi adicionada: a regra de repetição não corresponde a nenhum dia do plano entre as datas de início e fim.",
     u"No se agregó ninguna transacción: la regla de repetición no coincide con ningún día del plan entre las fechas de inicio y fin.",
     u"Транзакция не добавлена: правило повторения не совпадает ни с одним днем плана между датами начала и окончания."},
    // PasteManyTransactions
    {u"The clipboard holds %d transactions. Do you want to paste them all?",
     u"Die Zwischenablage enthält %d Buchungen. Möchten Sie alle einfügen?",
     u"A área de transferência contém %d transações. Deseja colar todas?",
     u"El portapapeles contiene %d transacciones. ¿Desea pegarlas todas?",
     u"Транзакций в буфере обмена: %d. Вставить их все?"},
    // ForeignObjectsRemoved
    {u"The plan %s held database objects that this program does not make, such as triggers or views. They were removed, so that nothing in the file can run.",
     u"Der Plan %s enthielt Datenbankobjekte, die dieses Programm nicht anlegt, etwa Trigger oder Sichten. Sie wurden entfernt, damit nichts in der Datei ausgeführt werden kann.",
     u"O plano %s continha objetos de banco de dados que este programa não cria, como gatilhos ou visões. Eles foram removidos para que nada no arquivo possa ser executado.",
     u"El plan %s contenía objetos de base de datos que este programa no crea, como desencadenadores o vistas. Se eliminaron para que nada del archivo pueda ejecutarse.",
     u"План %s содержал объекты базы данных, которые эта программа не создает, например триггеры или представления. Они удалены, чтобы ничто в файле не могло выполниться."},
    // RateServiceNotConfigured
    {u"No exchange-rate service is set up, so no rates can be downloaded. The rates can still be typed in.",
     u"Es ist kein Wechselkursdienst eingerichtet, daher können keine Kurse heruntergeladen werden. Die Kurse können weiterhin eingegeben werden.",
     u"Nenhum serviço de câmbio está configurado, portanto nenhuma cotação pode ser baixada. As cotações ainda podem ser digitadas.",
     u"No hay ningún servicio de tipos de cambio configurado, por lo que no se pueden descargar tipos. Los tipos se pueden seguir escribiendo.",
     u"Служба курсов валют не настроена, поэтому курсы нельзя загрузить. Курсы по-прежнему можно ввести вручную."},
    // RatesNotReceived
    {u"No exchange rate was received for: %s. The rates stored before stay unchanged.",
     u"Für folgende Währungen wurde kein Wechselkurs empfangen: %s. Die bisher gespeicherten Kurse bleiben unverändert.",
     u"Nenhuma cotação foi recebida para: %s. As cotações armazenadas antes permanecem inalteradas.",
     u"No se recibió ningún tipo de cambio para: %s. Los tipos guardados antes no cambian.",
     u"Не получен курс для: %s. Сохраненные ранее курсы не изменились."},
    // ExchangeFileUnwritable
    {u"The file %s cannot be written: %s",
     u"Die Datei %s kann nicht geschrieben werden: %s",
     u"O arquivo %s não pode ser gravado: %s",
     u"No se puede escribir el archivo %s: %s",
     u"Не удается записать файл %s: %s"},
    // ExchangeFileUnreadable
    {u"The file %s cannot be read: %s",
     u"Die Datei %s kann nicht gelesen werden: %s",
     u"O arquivo %s não pode ser lido: %s",
     u"No se puede leer el archivo %s: %s",
     u"Не удается прочитать файл %s: %s"},
    // ExchangeFileTooLarge
    {u"The file %s is larger than 256 MB and is not imported.",
     u"Die Datei %s ist größer als 256 MB und wird nicht importiert.",
     u"O arquivo %s tem mais de 256 MB e não é importado.",
     u"El archivo %s ocupa más de 256 MB y no se importa.",
     u"Файл %s больше 256 МБ и не импортируется."},
    // ExchangeFileKind
    {u"Please choose a file whose name ends in .qif or .csv.",
     u"Bitte wählen Sie eine Datei, deren Name auf .qif oder .csv endet.",
     u"Escolha um arquivo cujo nome termine em .qif ou .csv.",
     u"Elija un archivo cuyo nombre termine en .qif o .csv.",
     u"Выберите файл, имя которого оканчивается на .qif или .csv."},
    // CsvNotOurLayout
    {u"%s is not a CSV file of this program: it holds no section Categories, Accounts or Transactions. Nothing was imported.",
     u"%s ist keine CSV-Datei dieses Programms: Sie enthält keinen Abschnitt Kategorien, Konten oder Buchungen. Es wurde nichts importiert.",
     u"%s não é um arquivo CSV deste programa: não contém nenhuma seção Categorias, Contas ou Transações. Nada foi importado.",
     u"%s no es un archivo CSV de este programa: no contiene ninguna sección Categorías, Cuentas o Transacciones. No se importó nada.",
     u"%s не является файлом CSV этой программы: в нём нет раздела категорий, счетов или операций. Ничего не импортировано."},
    // ImportCancelled
    {u"The import of %s was cancelled. Nothing was imported.",
     u"Der Import von %s wurde abgebrochen. Es wurde nichts importiert.",
     u"A importação de %s foi cancelada. Nada foi importado.",
     u"Se canceló la importación de %s. No se importó nada.",
     u"Импорт %s отменен. Ничего не импортировано."},
    // ImportFailed
    {u"The file %s could not be imported: %s\nNothing was imported.",
     u"Die Datei %s konnte nicht importiert werden: %s\nEs wurde nichts importiert.",
     u"O arquivo %s não pôde ser importado: %s\nNada foi importado.",
     u"No se pudo importar el archivo %s: %s\nNo se importó nada.",
     u"Не удалось импортировать файл %s: %s\nНичего не импортировано."},
    // ImportAdded
    {u"Imported from %s: %d categories, %d accounts, %d transactions.",
     u"Aus %s importiert: %d Kategorien, %d Konten, %d Buchungen.",
     u"Importado de %s: %d categorias, %d contas, %d transações.",
     u"Importado de %s: %d categorías, %d cuentas, %d transacciones.",
     u"Импортировано из %s: категорий %d, счетов %d, транзакций %d."},
    // ImportSkippedHeading
    {u"Skipped:",
     u"Übersprungen:",
     u"Ignorados:",
     u"Omitidos:",
     u"Пропущено:"},
    // ImportLines
    {u"lines %s",
     u"Zeilen %s",
     u"linhas %s",
     u"líneas %s",
     u"строки %s"},
    // SkipNoHeader
    {u"%d record(s) before any header line",
     u"%d Datensatz/Datensätze vor jeder Kopfzeile",
     u"%d registro(s) antes de qualquer linha de cabeçalho",
     u"%d registro(s) antes de cualquier línea de encabezado",
     u"записей перед первой строкой заголовка: %d"},
    // SkipNotChosen
    {u"%d record(s) of parts not chosen for the import",
     u"%d Datensatz/Datensätze von Teilen, die nicht zum Import gewählt wurden",
     u"%d registro(s) de partes não escolhidas para a importação",
     u"%d registro(s) de partes no elegidas para la importación",
     u"записей из частей, не выбранных для импорта: %d"},
    // SkipNotImportedKind
    {u"%d record(s) of kinds this program does not import (investments, classes, memorized transactions, prices and the like)",
     u"%d Datensatz/Datensätze von Arten, die dieses Programm nicht importiert (Wertpapiere, Klassen, gespeicherte Buchungen, Kurse und Ähnliches)",
     u"%d registro(s) de tipos que este programa não importa (investimentos, classes, transações memorizadas, cotações e semelhantes)",
     u"%d registro(s) de tipos que este programa no importa (inversiones, clases, transacciones memorizadas, cotizaciones y similares)",
     u"записей видов, которые эта программа не импортирует (инвестиции, классы, запомненные транзакции, курсы и т. п.): %d"},
    // SkipNoName
    {u"%d record(s) without a name",
     u"%d Datensatz/Datensätze ohne Namen",
     u"%d registro(s) sem nome",
     u"%d registro(s) sin nombre",
     u"записей без имени: %d"},
    // SkipNoAccount
    {u"%d transaction(s) without an account",
     u"%d Buchung(en) ohne Konto",
     u"%d transação(ões) sem conta",
     u"%d transacción(es) sin cuenta",
     u"транзакций без счета: %d"},
    // SkipUnreadableDate
    {u"%d transaction(s) whose date cannot be read",
     u"%d Buchung(en), deren Datum nicht gelesen werden kann",
     u"%d transação(ões) cuja data não pode ser lida",
     u"%d transacción(es) cuya fecha no se puede leer",
     u"транзакций с нечитаемой датой: %d"},
    // SkipOutsidePlan
    {u"%d transaction(s) dated outside the plan's period",
     u"%d Buchung(en) mit einem Datum außerhalb des Planzeitraums",
     u"%d transação(ões) com data fora do período do plano",
     u"%d transacción(es) con fecha fuera del período del plan",
     u"транзакций с датой вне периода плана: %d"},
    // SkipOutsideRange
    {u"%d transaction(s) outside the chosen dates",
     u"%d Buchung(en) außerhalb der gewählten Daten",
     u"%d transação(ões) fora das datas escolhidas",
     u"%d transacción(es) fuera de las fechas elegidas",
     u"транзакций вне выбранных дат: %d"},
    // SkipUnreadableAmount
    {u"%d transaction(s) whose amount cannot be read",
     u"%d Buchung(en), deren Betrag nicht gelesen werden kann",
     u"%d transação(ões) cujo valor não pode ser lido",
     u"%d transacción(es) cuyo importe no se puede leer",
     u"транзакций с нечитаемой суммой: %d"},
    // SkipOwnAccountTransfer
    {u"%d transfer(s) from an account to itself",
     u"%d Umbuchung(en) von einem Konto auf sich selbst",
     u"%d transferência(s) de uma conta para ela mesma",
     u"%d transferencia(s) de una cuenta a sí misma",
     u"переводов со счета на тот же счет: %d"},
    // SkipCutOff
    {u"%d record(s) cut off by the end of the file",
     u"%d Datensatz/Datensätze, die das Dateiende abschneidet",
     u"%d registro(s) cortado(s) pelo fim do arquivo",
     u"%d registro(s) cortado(s) por el final del archivo",
     u"записей, оборванных концом файла: %d"},
    // SkipTooManyFields
    {u"%d row(s) with more than twelve fields",
     u"%d Zeile(n) mit mehr als zwölf Feldern",
     u"%d linha(s) com mais de doze campos",
     u"%d fila(s) con más de doce campos",
     u"строк с более чем двенадцатью полями: %d"},
    // SkipAmountTooLarge
    {u"%d transaction(s) whose amount is larger than 10,000,000,000,000",
     u"%d Buchung(en), deren Betrag größer als 10.000.000.000.000 ist",
     u"%d transação(ões) cujo valor é maior que 10.000.000.000.000",
     u"%d transacción(es) cuyo importe es mayor que 10.000.000.000.000",
     u"транзакций с суммой больше 10 000 000 000 000: %d"},
    // ImportNotesHeading
    {u"Booked with a remark:",
     u"Mit einem Hinweis gebucht:",
     u"Lançados com uma observação:",
     u"Registrados con una observación:",
     u"Проведено с замечанием:"},
    // NoteSignAgainstCategory
    {u"%d record(s) booked under %s or %s because their amount's sign did not match their category",
     u"%d Datensatz/Datensätze unter %s oder %s gebucht, weil das Vorzeichen des Betrags nicht zur Kategorie passte",
     u"%d registro(s) lançado(s) em %s ou %s porque o sinal do valor não correspondia à categoria",
     u"%d registro(s) registrado(s) en %s o %s porque el signo del importe no correspondía a su categoría",
     u"%d записей проведено в %s или %s, так как знак суммы не соответствовал категории"},
    // NoteSplitNotAddingUp
    {u"%d split record(s) whose lines do not add up to the record's total; each line was booked",
     u"%d aufgeteilte(r) Datensatz/Datensätze, deren Zeilen nicht die Summe des Datensatzes ergeben; jede Zeile wurde gebucht",
     u"%d registro(s) dividido(s) cujas linhas não somam o total do registro; cada linha foi lançada",
     u"%d registro(s) dividido(s) cuyas líneas no suman el total del registro; se registró cada línea",
     u"разделенных записей, строки которых не дают итог записи (каждая строка проведена): %d"},
    // NoteReceivedAmountDiffers
    {u"%d transfer(s) between two currencies whose received amount in the file differs from what the plan's exchange rate gives; the plan's rate was used",
     u"%d Umbuchung(en) zwischen zwei Währungen, deren empfangener Betrag in der Datei von dem abweicht, was der Wechselkurs des Plans ergibt; der Kurs des Plans wurde verwendet",
     u"%d transferência(s) entre duas moedas cujo valor recebido no arquivo difere do que a taxa de câmbio do plano dá; foi usada a taxa do plano",
     u"%d transferencia(s) entre dos monedas cuyo importe recibido en el archivo difiere del que da el tipo de cambio del plan; se usó el tipo del plan",
     u"переводов между двумя валютами, у которых полученная сумма в файле отличается от суммы по курсу плана (использован курс плана): %d"},
    // ReceivedAmountDifference
    {u"%s: %s in the file, %s by the plan's rate",
     u"%s: %s in der Datei, %s nach dem Kurs des Plans",
     u"%s: %s no arquivo, %s pela taxa do plano",
     u"%s: %s en el archivo, %s según el tipo del plan",
     u"%s: %s в файле, %s по курсу плана"},
    // QifNotQif
    {u"%s is not a QIF file: it holds no QIF header line (such as !Type:Bank) and no record end (^). Nothing was imported.",
     u"%s ist keine QIF-Datei: Sie enthält keine QIF-Kopfzeile (wie !Type:Bank) und kein Datensatzende (^). Es wurde nichts importiert.",
     u"%s não é um arquivo QIF: não contém nenhuma linha de cabeçalho QIF (como !Type:Bank) nem fim de registro (^). Nada foi importado.",
     u"%s no es un archivo QIF: no contiene ninguna línea de encabezado QIF (como !Type:Bank) ni fin de registro (^). No se importó nada.",
     u"%s не является файлом QIF: в нём нет строки заголовка QIF (например, !Type:Bank) и нет конца записи (^). Ничего не импортировано."},
    // ExchangeFileZeroByte
    {u"%s holds a zero byte on line %d: it is no text file this program reads (a UTF-16 file needs its byte-order mark). Nothing was imported.",
     u"%s enthält in Zeile %d ein Null-Byte: Es ist keine Textdatei, die dieses Programm liest (eine UTF-16-Datei braucht ihre Byte-Reihenfolge-Markierung). Es wurde nichts importiert.",
     u"%s contém um byte zero na linha %d: não é um arquivo de texto que este programa lê (um arquivo UTF-16 precisa de sua marca de ordem de bytes). Nada foi importado.",
     u"%s contiene un byte cero en la línea %d: no es un archivo de texto que este programa lea (un archivo UTF-16 necesita su marca de orden de bytes). No se importó nada.",
     u"%s содержит нулевой байт в строке %d: это не текстовый файл, который читает эта программа (файлу UTF-16 нужна метка порядка байтов). Ничего не импортировано."},
    // ReportNotPrinted
    {u"The report could not be printed. The printer reported an error, so the document was cancelled.",
     u"Der Bericht konnte nicht gedruckt werden. Der Drucker meldete einen Fehler, daher wurde das Dokument abgebrochen.",
     u"Não foi possível imprimir o relatório. A impressora informou um erro, por isso o documento foi cancelado.",
     u"No se pudo imprimir el informe. La impresora informó de un error, por lo que se canceló el documento.",
     u"Не удалось напечатать отчет. Принтер сообщил об ошибке, поэтому документ отменен."},
}};
// clang-format on

}  // namespace

// Looks the text up by position alone; the names written above the rows are comments that nothing
// checks. A new message therefore has to take the same place in the table as in ProgramMessage,
// and a new language the same place in every row as in Language. With a row too few, the array
// would still compile and its last entry would be an empty view. The returned view points at
// string literals, which live as long as the program, so callers may keep it without copying.
std::u16string_view programMessage(ProgramMessage message, Language language) {
  // The enum value is the row index. Value 0 selects the first row, "The plan %s cannot be opened:
  // %s", and value 15 the row that reads "there is not enough memory". Moving a row without moving
  // its enumerator would show a wrong text without any compile error.
  const auto row = static_cast<std::size_t>(message);
  // Column 0 is English, 1 German, 2 Brazilian Portuguese, 3 Spanish and 4 Russian. A change in
  // the order of Language would switch every message to another language at once.
  const auto column = static_cast<std::size_t>(language);
  // Both indices are unsigned here, so a negative enum value turns into a huge number and fails
  // the same test as one that is too large. The row has to be tested first, because the column
  // test already reads kMessages[row]. An index out of range gives an empty view and no exception,
  // so a caller sees a missing text as an empty one. There is no fallback to English.
  if (row >= kMessages.size() || column >= kMessages[row].size()) return {};
  // The cell is returned exactly as stored, with its placeholders and line breaks. With row 0 and
  // column 1 this is "Der Plan %s kann nicht geöffnet werden: %s", where the first %s takes the
  // plan and the second the reason.
  return kMessages[row][column];
}

// Sorts the failure by type: lack of memory and exceptions of unknown type get a translated text,
// and any other standard exception speaks for itself through what(). The result owns its
// characters, so it stays valid after the exception object is gone. The caller must pass a pointer
// that holds an exception, for instance one from std::current_exception() inside a handler,
// because rethrowing a null pointer is not allowed.
std::u16string failureText(const CLanguage& language, const std::exception_ptr& failure) {
  // An exception_ptr gives no direct access to the object it holds. Throwing it again and catching
  // it is the standard way to learn its type, so the exception serves here as a lookup and does
  // not leave through this throw.
  try {
    // Never returns normally; control goes on in the first handler below whose type matches. The
    // order of the handlers is therefore the order of preference, from the most specific type to
    // the most general.
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception. std::bad_alloc derives from
    // that class, so in the other order the user would read the library's technical wording
    // instead of a translated sentence. The text is a lower-case fragment without a full stop, so
    // that it fits behind the colon of a message: "The plan %s cannot be opened: %s" then ends in
    // "there is not enough memory".
    return std::u16string(language.currentMessage(ProgramMessage::NotEnoughMemory));
  } catch (const std::exception& error) {
    // The exception's own words are passed on and only converted, so they appear in the language
    // they were thrown in, whatever language is set. what() is read as UTF-8, which code that
    // throws has to respect when it puts file names or translated text into an exception. A
    // LegacyArchiveError would be handled here as well, since it derives from std::runtime_error;
    // its kind plays no part in the text. The conversion happens inside the handler, while the
    // exception is sure to exist.
    return utf8ToUtf16(error.what());
  } catch (...) {
  }
  // Reached only through the empty catch-all above, when something not derived from std::exception
  // was thrown, such as an int or a plain string. Such an object offers no common way to get a
  // description, so the general wording "an unexpected error occurred" stands in for the reason.
  // The other two handlers return by themselves, and the rethrow cannot fall through to this line.
  return std::u16string(language.currentMessage(ProgramMessage::UnexpectedFailure));
}

}  // namespace fintrel
