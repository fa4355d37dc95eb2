// English texts. Empty slots are texts no code reads.

#include "core/services/LanguageTexts.h"

namespace fintrel::languagetexts {

// clang-format off
constexpr Literals english = {
    u"January",  // 0
    u"February",  // 1
    u"March",  // 2
    u"April",  // 3
    u"May",  // 4
    u"June",  // 5
    u"July",  // 6
    u"August",  // 7
    u"September",  // 8
    u"October",  // 9
    u"November",  // 10
    u"December",  // 11
    u"Jan",  // 12
    u"Feb",  // 13
    u"Mar",  // 14
    u"Apr",  // 15
    u"May",  // 16
    u"Jun",  // 17
    u"Jul",  // 18
    u"Aug",  // 19
    u"Sep",  // 20
    u"Oct",  // 21
    u"Nov",  // 22
    u"Dec",  // 23
    u"Sunday",  // 24
    u"Monday",  // 25
    u"Tuesday",  // 26
    u"Wednesday",  // 27
    u"Thursday",  // 28
    u"Friday",  // 29
    u"Saturday",  // 30
    u"Sun",  // 31
    u"Mon",  // 32
    u"Tue",  // 33
    u"Wed",  // 34
    u"Thu",  // 35
    u"Fri",  // 36
    u"Sat",  // 37
    u"Are you sure you want delete transactions for the selected day?",  // 38
    u" already exists.",  // 39
    u"",  // 40
    u"",  // 41
    u"Cannot create config file.",  // 42
    u"",  // 43
    u"Start Date must be less than Finish Date",  // 44
    u"Error",  // 45
    u"Warning",  // 46
    u"Remove",  // 47
    u"Account",  // 48
    u"Accounts",  // 49
    u"Category",  // 50
    u"Amount",  // 51
    u"Time",  // 52
    u"Total",  // 53
    u"Target Account",  // 54
    u"Origin Account",  // 55
    u"Description",  // 56
    u"Income",  // 57
    u"Income",  // 58
    u"Expense",  // 59
    u"Expense",  // 60
    u"Transfer",  // 61
    u"Date",  // 62
    u"Notes",  // 63
    u"Type",  // 64
    u"Current Year",  // 65
    u"Current Plan",  // 66
    u"Previous Month",  // 67
    u"Current Month",  // 68
    u"Details <",  // 69
    u"Details >",  // 70
    u"Today",  // 71
    u"First Day",  // 72
    u"Last Day",  // 73
    u"Last Month",  // 74
    u"Please enter a name of plan.",  // 75
    u"The account \"",  // 76
    u"\" already exists.",  // 77
    u"Cannot delete account \"",  // 78
    u"\".\r\nThis account is used by one of existing transactions.",  // 79
    u"The category \"",  // 80
    u"\" already exists.",  // 81
    u"Cannot delete category \"",  // 82
    u"\".\r\nThis category is used by one of existing transactions.",  // 83
    u"Cannot lock category \"",  // 84
    u"\".\r\nCategory has transactions.",  // 85
    u"Please enter a date value from ",  // 86
    u" to ",  // 87
    u"",  // 88
    u"Id",  // 89
    u"Transaction",  // 90
    u"",  // 91
    u"",  // 92
    u"#",  // 93
    u"",  // 94
    u"Cash Flow",  // 95
    u"Spending by Category",  // 96
    u"New Transaction",  // 97
    u"New",  // 98
    u"Untitled",  // 99
    u"Bank",  // 100
    u"Cash",  // 101
    u"√",  // 102
    u"",  // 103
    u"",  // 104
    u"",  // 105
    u"",  // 106
    u"",  // 107
    u"",  // 108
    u"",  // 109
    u"",  // 110
    u"",  // 111
    u"",  // 112
    u"",  // 113
    u"",  // 114
    u"",  // 115
    u"",  // 116
    u"Downloading",  // 117
    u"",  // 118
    u"Categories",  // 119
    u"Checking",  // 120
    u"Credit Card",  // 121
    u"Savings",  // 122
    u"Other",  // 123
    u"Scheduled Transactions",  // 124
    u"Verify Transactions",  // 125
    u"Example",  // 126
    u"Difference",  // 127
    u"Startup",  // 128
    u"Startup Capital",  // 129
    u"Origin Account",  // 130
    u"From",  // 131
    u"Unknown",  // 132
    u"Fintrel Files",  // 133
    u"All Accounts",  // 134
    u"Date range",  // 135
    u"  to  ",  // 136
    u"Custom",  // 137
    u"Transactions",  // 138
    u"Calendar",  // 139
    u"Every",  // 140
    u"Every other",  // 141
    u"Every 3rd",  // 142
    u"Every 4th",  // 143
    u"Every 5th",  // 144
    u"Every 6th",  // 145
    u"Every 7th",  // 146
    u"Every 8th",  // 147
    u"Every 9th",  // 148
    u"Every 10th",  // 149
    u"Every 11th",  // 150
    u"Every 12th",  // 151
    u"First",  // 152
    u"Second",  // 153
    u"Third",  // 154
    u"Fourth",  // 155
    u"Last",  // 156
    u"No transactions",  // 157
    u"Before",  // 158
    u"After",  // 159
    u"Currency",  // 160
    u"Symbol",  // 161
    u"Rate",  // 162
    u"Reverse Rate",  // 163
    u"General",  // 164
    u"International",  // 165
    u"Month",  // 166
    u"Year",  // 167
    u"Monthly Chart",  // 168
    u"Title",  // 169
    u"Name",  // 170
    u"Check is complete.",  // 171
    u"The password you entered was incorrect. Please try again.",  // 172
    u"Confirm password is not the same as the new password.",  // 173
    u"Subcategory",  // 174
    u"Names cannot contain the following:",  // 175
    u"Please enter a name that does not include these characters.",  // 176
    u"Fintrel",  // 177
    u"",  // 178
    u"OK",  // 179
    u"Support",  // 180
    u"to",  // 181
    u"File",  // 182
    u"Last Date",  // 183
    u"Code",  // 184
    u"Do you want to update exchange rates now?",  // 185
    u"This is the main plan currency.",  // 186
    u"",  // 187
    u"Month to Date",  // 188
    u"Year to Date",  // 189
    u"Grand Total",  // 190
    u"Please wait...",  // 191
    u"Summary Report",  // 192
    u"Expense Categories",  // 193
    u"through",  // 194
    u"Every",  // 195
    u"Every other",  // 196
    u"Every 3rd",  // 197
    u"Every 4th",  // 198
    u"Every 5th",  // 199
    u"Every 6th",  // 200
    u"Every 7th",  // 201
    u"Every 8th",  // 202
    u"Every 9th",  // 203
    u"Every 10th",  // 204
    u"Every 11th",  // 205
    u"Every 12th",  // 206
    u"Budget Report",  // 207
    u"Budgeted",  // 208
    u"Actual",  // 209
    u"Actual %",  // 210
    u"+",  // 211
    u"Business day",  // 212
    u"Holiday",  // 213
    u"Forward",  // 214
    u"Backward",  // 215
    u"Editing transactions",  // 216
    u"Budget",  // 217
    u"Income Categories",  // 218
    u"%d transactions found",  // 219
    u"Delete selected transactions?",  // 220
    u"Are you sure you want to delete this report?",  // 221
    u"Enter a name for the report.",  // 222
    u"The report \"%s\" already exists.",  // 223
    u"Category Chart",  // 224
    u"Network Connection",  // 225
    u"Calculator",  // 226
    u"Plan",  // 227
    u"Backup",  // 228
    u"Opening Balance",  // 229
    u"Startup (Income)",  // 230
    u"Startup (Expenses)",  // 231
    u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?",  // 232
    u"Automobile",  // 233
    u"Car Payment",  // 234
    u"Gasoline",  // 235
    u"Maintenance",  // 236
    u"Bad Debt",  // 237
    u"Bank Charges",  // 238
    u"Bills",  // 239
    u"Cable/Satellite Television",  // 240
    u"Garbage & Recycle",  // 241
    u"Internet",  // 242
    u"Gas and Electricity",  // 243
    u"Newspaper",  // 244
    u"Online/Internet Service",  // 245
    u"Rent",  // 246
    u"Telephone",  // 247
    u"Water",  // 248
    u"Cash Withdrawal",  // 249
    u"Clothing",  // 250
    u"Computer",  // 251
    u"Education",  // 252
    u"Books",  // 253
    u"Fees",  // 254
    u"Tuition",  // 255
    u"Gifts",  // 256
    u"Groceries",  // 257
    u"Healthcare",  // 258
    u"Household",  // 259
    u"Furnishings",  // 260
    u"House Cleaning",  // 261
    u"Insurance",  // 262
    u"Automobile",  // 263
    u"Home Insurance",  // 264
    u"Life Insurance",  // 265
    u"Internet Service",  // 266
    u"Leisure",  // 267
    u"Books & Magazines",  // 268
    u"Cultural Events",  // 269
    u"Entertainment",  // 270
    u"Movies & Video Rentals",  // 271
    u"Sporting Events",  // 272
    u"Sporting Goods",  // 273
    u"Tapes & CDs",  // 274
    u"Toys & Games",  // 275
    u"Miscellaneous",  // 276
    u"Pet Care",  // 277
    u"Food",  // 278
    u"Supplies",  // 279
    u"Veterinarian",  // 280
    u"Office",  // 281
    u"Office",  // 282
    u"Utilities",  // 283
    u"Taxes",  // 284
    u"Vacation",  // 285
    u"Lodging",  // 286
    u"Travel",  // 287
    u"Salary",  // 288
    u"Bonus",  // 289
    u"Commission",  // 290
    u"Overtime",  // 291
    u"Services",  // 292
    u"Sales",  // 293
    u"Other Income",  // 294
    u"Gifts Received",  // 295
    u"State & Local Tax Refund",  // 296
    u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s.",  // 297
    u"Verify Plan",  // 298
    u"Ignore",  // 299
    u"Don't Ignore",  // 300
    u"Copy",  // 301
    u"The file %s already exists. Do you want to replace the existing file?",  // 302
    u"Enter a name for the new plan",  // 303
    u"Cannot delete the file %s",  // 304
    u"Shop",  // 305
    u"Low",  // 306
    u"Normal",  // 307
    u"High",  // 308
    u"Priority",  // 309
    u"Cannot delete category \"",  // 310
    u"\".\r\nThis category is used by one of the Shopping List elements.",  // 311
    u"Import",  // 312
    u"Every 13th",  // 313
    u"Every 14th",  // 314
    u"Every 15th",  // 315
    u"Every 16th",  // 316
    u"Every 17th",  // 317
    u"Every 18th",  // 318
    u"Every 19th",  // 319
    u"Every 20th",  // 320
    u"Every 21th",  // 321
    u"Every 22th",  // 322
    u"Every 23th",  // 323
    u"Every 24th",  // 324
    u"Every 25th",  // 325
    u"Every 26th",  // 326
    u"Every 27th",  // 327
    u"Every 28th",  // 328
    u"Every 29th",  // 329
    u"Every 30th",  // 330
    u"Every 31th",  // 331
    u"Backup",  // 332
    u"Price",  // 333
};
// clang-format on

}  // namespace fintrel::languagetexts
